#pragma once
// Which version of the scratch cards the callers outside the feature use:
// the second while its switch (ScratchersV2Activation) reads true and its
// manager is there, else the first. Undecided reads as the first.
namespace Zidavo::Client {

class ScratchersV2Manager;

// The second version's manager when it is the one in use; null otherwise.
ScratchersV2Manager* ScratchersV2InUse();

}  // namespace Zidavo::Client
