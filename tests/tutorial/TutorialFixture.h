#pragma once
// What the tutorial tests share: a quiet world with the root view stack and
// the view registry, a player level the test sets (the awards manager's
// port), and lessons built in a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "records/events/LessonRecords.h"
#include "records/local/PlayerLevelSource.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace TutorialTests {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::FtueLessonModel;
using Duvevoze::Common::FtueLessonSlideModel;
using Duvevoze::Common::ScreenTrigger;

// The awards manager's level, as the lessons read it.
class FakeLevel : public Zidavo::Client::LocalDtos::IPlayerLevelSource {
public:
    int32_t level = 1;
    int32_t Level() const override { return level; }
};

inline std::shared_ptr<FtueLessonSlideModel> Slide(std::string title, std::optional<std::string> link = std::nullopt,
                                                   std::string image = "") {
    auto slide = std::make_shared<FtueLessonSlideModel>();
    slide->Title = title;
    slide->Body = title + " text";
    slide->ImageUrl = image;
    slide->ActionUrl = std::move(link);
    return slide;
}

inline std::shared_ptr<FtueLessonModel> Lesson(std::string id, ScreenTrigger trigger, int priority = 1, int minLevel = 0,
                                               int maxDays = 30, int slides = 1) {
    auto lesson = std::make_shared<FtueLessonModel>();
    lesson->Id = id;
    lesson->Name = id + " lesson";
    lesson->ScreenTrigger = trigger;
    lesson->Priority = priority;
    lesson->MinPlayerLevel = minLevel;
    lesson->MaxDaysSinceInstall = maxDays;
    if (slides >= 0) {
        lesson->Slides = std::make_shared<RecordModel::ListOf<std::shared_ptr<FtueLessonSlideModel>>>();
        for (int i = 0; i < slides; ++i) lesson->Slides->push_back(Slide(id + " " + std::to_string(i + 1)));
    }
    return lesson;
}

class TutorialTest : public ::testing::Test {
protected:
    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::Views* views = nullptr;

    void SetUp() override {
        // The managers' files stay out of the working folder (the road tests keep theirs in a folder of their own).
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        CommonServiceFactory::Register<Zidavo::Client::LocalDtos::IPlayerLevelSource>(level);
        stack = &world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        views = &world.CreateObject("Views").AddComponent<KivoGUI::Views>();
    }
    void Step(int frames = 1) { DiceTests::StepFrames(world, frames); }
};

}  // namespace TutorialTests
