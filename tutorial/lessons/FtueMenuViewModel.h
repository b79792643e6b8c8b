#pragma once
// The lesson screen: one first-time lesson as a carousel of slides over a
// darkened background, with previous, next, close and (on the last slide)
// finish, which may follow the lesson's link. The lessons manager gives it
// the lesson and pushes it; leaving the screen completes the lesson, and its
// close and finish announce FtueLessonPresentedEvent.
//
// FtueSlideViewModel is one slide's cell: title, text and the picture loaded
// from the slide's address.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "records/events/LessonRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client {

class Marquee;

class FtueMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FtueMenuViewModel, KivoGUI::ViewModel)
public:
    using Lesson = std::shared_ptr<Duvevoze::Common::FtueLessonModel>;

    static void Describe(Engine::ClassBuilder<FtueMenuViewModel>& c);

    // Scene setting: the slide carousel.
    Engine::Ref<Marquee> _marqueeScrollRect;

    // Registers the screen (service registry and the view registry's lesson screen).
    void OnLoaded();

    const Lesson& GetLesson() const { return _lesson; }
    void SetLesson(Lesson lesson);
    std::string Name() const;
    std::vector<Engine::Value> FtueSlides() const;
    bool IsFirstSlide() const { return _currentSlide == 1; }
    bool IsFinalSlide() const { return _currentSlide == _maxSlides; }
    std::string FinishButtonText() const;
    bool DisplayOverlayBackground() const { return _displayOverlayBackground; }
    void SetDisplayOverlayBackground(bool value);
    bool TransitionComplete() const { return !_segueInProgress; }
    int CurrentSlide() const { return _currentSlide; }
    int MaxSlides() const { return _maxSlides; }
    bool HasDeeplink() const { return _hasDeeplink; }
    const std::string& DeepLink() const { return _deepLink; }
    // The slide on show, none without a lesson.
    std::shared_ptr<Duvevoze::Common::FtueLessonSlideModel> Slide() const;

    void PreviousSlide();
    void NextSlide();
    void CloseFtue();
    void FinishFtue();

    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

protected:
    void OnTeardown() override;

private:
    void Pop();

    Lesson _lesson;
    int _currentSlide = 1;
    int _maxSlides = 0;
    bool _hasDeeplink = false;
    std::string _deepLink;
    bool _segueInProgress = false;
    bool _displayOverlayBackground = false;
    bool _registered = false;
};

class FtueSlideViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FtueSlideViewModel, KivoGUI::ViewModel)
public:
    // Colour components run from 0 to 1. [dc:slide-colours-unit-scale]
    static constexpr Engine::Color ShowColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color HideColor{1.0f, 1.0f, 1.0f, 0.0f};

    static void Describe(Engine::ClassBuilder<FtueSlideViewModel>& c);

    void SetData(const Engine::Value& data) override;
    std::string Title() const;
    std::string Description() const;
    const std::shared_ptr<Engine::UI::Sprite>& SlideImage() const { return _slideImage; }
    Engine::Color ImageColor() const { return _slideImage ? ShowColor : HideColor; }
    const std::shared_ptr<Duvevoze::Common::FtueLessonSlideModel>& GetSlide() const { return _slide; }

protected:
    void OnFirstFrame() override;

private:
    std::shared_ptr<Duvevoze::Common::FtueLessonSlideModel> _slide;
    std::shared_ptr<Engine::UI::Sprite> _slideImage;
};

}  // namespace Zidavo::Client
