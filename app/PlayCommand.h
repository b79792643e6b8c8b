#pragma once

// `dice-client play [--seed N] [--names NAME1 NAME2]`: a local pass-and-play
// game for two seats in the terminal, reading commands from standard input.
// `argv[0]` is the sub-command word itself ("play"). Returns the exit status.
int RunPlayCommand(int argc, char** argv);
