#pragma once
// A port's method with a default body that the client's implementation must
// answer itself: DICE_ANSWERS(Implementation, Method) stops the build when
// the implementation leaves the method to the port's default. (A method the
// implementation overloads cannot be named this way; its `override` is the
// check there.)
//
//   DICE_ANSWERS(AccountsSignedInUser, SignedInUserName);
#include <type_traits>

namespace Duvevoze::Common::PortAnswers {

// The class that declares the member a member pointer names.
template <class Member>
struct DeclaringClass;
template <class R, class C, class... A>
struct DeclaringClass<R (C::*)(A...)> {
    using Type = C;
};
template <class R, class C, class... A>
struct DeclaringClass<R (C::*)(A...) const> {
    using Type = C;
};

}  // namespace Duvevoze::Common::PortAnswers

#define DICE_ANSWERS(Implementation, Method)                                                                        \
    static_assert(std::is_same_v<::Duvevoze::Common::PortAnswers::DeclaringClass<decltype(&Implementation::Method)>::Type, \
                                 Implementation>,                                                                   \
                  #Implementation " leaves " #Method " to its port's default")
