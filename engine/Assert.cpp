/*
 * Routes failed checks into Fail, which throws or logs, so with raising off the caller carries on
 * afterwards.
 */
#include "engine/Assert.h"

#include "engine/World.h"

namespace Engine {

void Assert::IsTrue(bool condition, std::string_view message) {
    if (!condition) Fail(message.empty() ? std::string_view("Assertion failed: expected true") : message);
}

void Assert::IsNotNull(const void* pointer, std::string_view message) {
    if (!pointer) Fail(message.empty() ? std::string_view("Assertion failed: value was null") : message);
}

void Assert::Fail(std::string_view message) {
    // The exception owns a copy of the text, so it outlives the caller's view.
    if (RaiseExceptions()) throw AssertionException(std::string(message));
    LogToConsole(message, LogChannel::Error);
}

}  // namespace Engine
