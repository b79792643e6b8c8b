#pragma once
// The application host's segue manager lives with the segues.
#include "ui/framework/segues/SegueManager.h"
