#pragma once
// The game's entry point to the help desk (the main menu's help button and
// FAQ entry): nothing for a signed-out player; the FAQ list once the storage
// permission is granted, asked for first when it is not; a localized alert
// when the player refuses. Main thread only.
namespace Zidavo::Client {

struct HelpshiftManager {
    static void ShowHelp();
    static void RequestWriteExternalStoragePermissionForHelpshift();
    static void ResetForTests();
};

}  // namespace Zidavo::Client
