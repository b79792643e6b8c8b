/*
 * Steps a player through the slides of one lesson and reports how the lesson ended. SetLesson has
 * to run first: it resets the position and works out the slide count and link that navigation and
 * the finish button read. Closing and finishing both pop the screen and then raise an event, while
 * the outgoing transition is what completes the lesson. The slide cell takes its slide through
 * SetData and loads the picture on its first frame.
 */
#include "tutorial/lessons/FtueMenuViewModel.h"

#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/Reflection.h"
#include "platform/DeepLinkManager.h"
#include "records/events/LessonEvents.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::FtueLessonPresentedEvent;
using Duvevoze::Common::FtueLessonSlideModel;

namespace {

template <class T>
T* MenuFind() {
    return CommonServiceFactory::FindService<T>();
}

// Falls back to the English text when the lookup gives null. The found text is copied, so callers
// hold a string of their own.
std::string Localized(const char* key, const char* english) {
    const std::string* text = Modules::Localization::LocalizationManager::GetString(
        key, english, "The button that ends a first-time lesson");
    return text ? *text : english;
}

}  // namespace

// RaisePropertyChanged sends these same name strings, so a rename here has to be made at those
// calls as well.
void FtueMenuViewModel::Describe(Engine::ClassBuilder<FtueMenuViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Lesson", &FtueMenuViewModel::GetLesson, &FtueMenuViewModel::SetLesson)
        .Property("Name", &FtueMenuViewModel::Name)
        .Property("FtueSlides", &FtueMenuViewModel::FtueSlides)
        .Property("IsFirstSlide", &FtueMenuViewModel::IsFirstSlide)
        .Property("IsFinalSlide", &FtueMenuViewModel::IsFinalSlide)
        .Property("FinishButtonText", &FtueMenuViewModel::FinishButtonText)
        .Property("DisplayOverlayBackground", &FtueMenuViewModel::DisplayOverlayBackground,
                  &FtueMenuViewModel::SetDisplayOverlayBackground)
        .Property("TransitionComplete", &FtueMenuViewModel::TransitionComplete)
        .Method("PreviousSlide", &FtueMenuViewModel::PreviousSlide)
        .Method("NextSlide", &FtueMenuViewModel::NextSlide)
        .Method("CloseFtue", &FtueMenuViewModel::CloseFtue)
        .Method("FinishFtue", &FtueMenuViewModel::FinishFtue)
        .Method("OnLoaded", &FtueMenuViewModel::OnLoaded);
}

void FtueMenuViewModel::OnLoaded() {
    // The flag keeps a repeated call from registering twice and tells OnTeardown whether there is
    // a registration to take back.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<FtueMenuViewModel>(*this);
    if (auto* views = MenuFind<KivoGUI::Views>()) views->Set<FtueMenuViewModel>(this);
}

void FtueMenuViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<FtueMenuViewModel>(*this);
    ViewModel::OnTeardown();
}

// The link comes from the first slide that has one, and null slides still count. With three slides
// where the second links to A and the third to B, _maxSlides becomes 3 and _deepLink becomes A.
// The old link is cleared first so that it can't carry over to a lesson without one.
void FtueMenuViewModel::SetLesson(Lesson lesson) {
    _lesson = std::move(lesson);
    _hasDeeplink = false;
    _deepLink.clear();
    _currentSlide = 1;
    if (_lesson) {
        int count = 0;
        if (_lesson->Slides) {
            for (const auto& slide : *_lesson->Slides) {
                ++count;
                if (!_hasDeeplink && slide && slide->ActionUrl) {
                    _hasDeeplink = true;
                    _deepLink = *slide->ActionUrl;
                }
            }
        }
        _maxSlides = count;
    }
    RaiseAllPropertiesChanged();
}

std::string FtueMenuViewModel::Name() const { return _lesson ? _lesson->Name.value_or("") : std::string(); }

std::vector<Engine::Value> FtueMenuViewModel::FtueSlides() const {
    if (!_lesson || !_lesson->Slides) return {};
    return Engine::BoxEach(*_lesson->Slides);
}

std::shared_ptr<FtueLessonSlideModel> FtueMenuViewModel::Slide() const {
    if (!_lesson || !_lesson->Slides) return nullptr;
    // _currentSlide counts from 1 and the list from 0, so slide 1 reads index 0. PreviousSlide
    // stops at 1, which keeps the subtraction from going below zero before the unsigned cast. An
    // empty list fails the size test and gives null.
    const auto index = static_cast<std::size_t>(_currentSlide - 1);
    return index < _lesson->Slides->size() ? (*_lesson->Slides)[index] : nullptr;
}

std::string FtueMenuViewModel::FinishButtonText() const {
    return _hasDeeplink ? Localized("LetsGo", "Let's Go!") : Localized("Done", "Done");
}

void FtueMenuViewModel::SetDisplayOverlayBackground(bool value) {
    _displayOverlayBackground = value;
    RaisePropertyChanged("DisplayOverlayBackground", value);
}

void FtueMenuViewModel::OnWillTransitionIn() {
    SetDisplayOverlayBackground(true);
    RaisePropertyChanged("FtueSlides", Engine::Value::From(FtueSlides()));
    ViewModel::OnWillTransitionIn();
}

void FtueMenuViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    SetDisplayOverlayBackground(false);
    // Makes no difference between closing and finishing: a lesson left early is completed too.
    if (_lesson)
        if (auto* lessons = MenuFind<FtueManager>()) lessons->CompleteLesson(*_lesson);
}

void FtueMenuViewModel::HandleSegueBegin() {
    ViewModel::HandleSegueBegin();
    // TransitionComplete() is the inverse of this flag, so the flag changes before the event and a
    // listener that reads the property sees the value it was sent.
    _segueInProgress = true;
    RaisePropertyChanged("TransitionComplete", false);
}

void FtueMenuViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    _segueInProgress = false;
    RaisePropertyChanged("TransitionComplete", true);
    if (!_marqueeScrollRect) return;
    if (IsActiveAndEnabled()) _marqueeScrollRect->RefreshItems();
    else _marqueeScrollRect->SetInitialSlide(0);
}

void FtueMenuViewModel::PreviousSlide() {
    if (_currentSlide <= 1) return;
    --_currentSlide;
    if (_marqueeScrollRect) _marqueeScrollRect->FocusPreviousItem(1);
    RaiseAllPropertiesChanged();
}

void FtueMenuViewModel::NextSlide() {
    // With three slides the position goes 1, 2, 3, and a further call returns here before the
    // carousel is moved, which keeps the counter and the carousel in step.
    if (_currentSlide >= _maxSlides) return;
    ++_currentSlide;
    if (_marqueeScrollRect) _marqueeScrollRect->FocusNextItem(1);
    RaiseAllPropertiesChanged();
}

void FtueMenuViewModel::Pop() {
    if (auto* stack = MenuFind<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void FtueMenuViewModel::CloseFtue() {
    // Lesson and position are copied before Pop, so the event reports them as they stood when the
    // player closed, whatever leaving the screen does to this object.
    const Lesson lesson = _lesson;
    const int step = _currentSlide;
    Pop();
    // Without a lesson there is nothing to report. [dc:close-without-lesson]
    if (!lesson) return;
    FtueLessonPresentedEvent presented;
    presented.Lesson = lesson;
    presented.WasSkipped = true;
    presented.CurrentStep = step;
    DomainEvents::Raise(presented);
}

void FtueMenuViewModel::FinishFtue() {
    const Lesson lesson = _lesson;
    const int step = _currentSlide;
    const bool hasLink = _hasDeeplink;
    const std::string link = _deepLink;
    // The screen is popped before the link is raised, so whatever the link opens doesn't start
    // beneath the lesson. SetLesson clears the link along with the lesson, so there is no link to
    // follow without one.
    Pop();
    // A server's link goes through the checks of an outside link: one that buys or
    // spends asks the player first. [dc:lesson-link-external]
    if (hasLink)
        if (auto* links = MenuFind<Talvion::DeepLinkManager>()) links->RaiseDeepLink(link, DeepLinkOrigin::External);
    if (!lesson) return;
    FtueLessonPresentedEvent presented;
    presented.Lesson = lesson;
    presented.WasSkipped = false;
    presented.CurrentStep = step;
    DomainEvents::Raise(presented);
}

// ---- the slide cell ----

void FtueSlideViewModel::Describe(Engine::ClassBuilder<FtueSlideViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &FtueSlideViewModel::Title)
        .Property("Description", &FtueSlideViewModel::Description)
        .Property("SlideImage", &FtueSlideViewModel::SlideImage)
        .Property("ImageColor", &FtueSlideViewModel::ImageColor);
}

void FtueSlideViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Data of another type leaves _slide null, and the title and description then read as empty.
    _slide = data.TryAs<std::shared_ptr<FtueLessonSlideModel>>().value_or(nullptr);
}

std::string FtueSlideViewModel::Title() const { return _slide ? _slide->Title.value_or("") : std::string(); }

std::string FtueSlideViewModel::Description() const { return _slide ? _slide->Body.value_or("") : std::string(); }

void FtueSlideViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (!_slide || !_slide->ImageUrl || _slide->ImageUrl->empty()) return;
    auto* textures = MenuFind<TextureManager>();
    if (!textures) return;
    // The picture may come after the cell has gone: the handler tests it first. [dc:late-picture-owner-tested]
    StartRoutine(textures->GetSprite(*_slide->ImageUrl, [self = Engine::Ref<FtueSlideViewModel>(this)](TextureManager::Sprite sprite) {
        if (!self || self->IsDestroyed()) return;
        // ImageColor() depends on _slideImage, so the sprite is stored before either change is
        // raised. The cell stays transparent white until then, and a null sprite leaves it so.
        self->_slideImage = std::move(sprite);
        self->RaisePropertyChanged("SlideImage");
        self->RaisePropertyChanged("ImageColor", Engine::Value::From(self->ImageColor()));
    }));
}

}  // namespace Zidavo::Client
