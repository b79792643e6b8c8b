/*
 * Reports failed saves and retries them in two independent paths that meet only in the engine's
 * record of failed writes. OnFrame polls for a notice and raises an alert, while a routine started
 * on activation retries on a timer.
 */
#include "app/FailedWriteNotices.h"

#include "core/text/StringExtensions.h"
#include "engine/DurableFile.h"
#include "gameplay/support/LocalizedText.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

void FailedWriteNotices::OnActivated() { StartRoutine(RetryWhileFailing()); }

void FailedWriteNotices::OnFrame() {
    // At most one notice is taken per frame, so several waiting ones would show over successive
    // frames.
    const auto notice = Engine::TakeFailedWriteNotice();
    if (!notice) return;
    if (notice->noSpace) {
        KivoGUI::RaiseAlert(
            GetLocalizedString("NotEnoughSpaceTitle", "Not enough space", "Title of the alert when the disk is full"),
            ::StringExtensions::LeanFormat(
                GetLocalizedString("NotEnoughSpaceMessage",
                                   "There is not enough space to save ~. Free some space on this device: it is saved "
                                   "as soon as there is room.",
                                   "Shown when the disk is full; ~ is what could not be saved"),
                notice->what));
        return;
    }
    // The placeholders are filled in order: "settings" and "read-only" give "The client cannot
    // save settings (read-only)."
    KivoGUI::RaiseAlert(
        GetLocalizedString("CannotSaveTitle", "Cannot save", "Title of the alert when a file cannot be written"),
        ::StringExtensions::LeanFormat(
            GetLocalizedString("CannotSaveMessage", "The client cannot save ~ (~). It tries again every few seconds.",
                               "Shown when a file cannot be written; ~ is what, then the system's reason"),
            notice->what, notice->reason));
}

Engine::Routine FailedWriteNotices::RetryWhileFailing() {
    for (;;) {
        // The wait comes first: a write failing 2 seconds into it is retried about 3 seconds
        // later.
        co_await Engine::WaitRealSeconds(RetrySeconds);
        if (Engine::HasFailedWrites()) Engine::RetryFailedWrites();
    }
}

}  // namespace Zidavo::Client
