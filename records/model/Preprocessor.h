#pragma once
// DICE_PP_FOR_EACH(macro, a, b, c) expands to macro(a) macro(b) macro(c).
// The rescans nest 4 x 4 x 4 x 4 deep, enough for a few hundred arguments;
// the enumeration declarations use it so that each member is written once.

#define DICE_PP_PARENS ()
#define DICE_PP_EXPAND(...) DICE_PP_EXPAND4(DICE_PP_EXPAND4(DICE_PP_EXPAND4(DICE_PP_EXPAND4(__VA_ARGS__))))
#define DICE_PP_EXPAND4(...) DICE_PP_EXPAND3(DICE_PP_EXPAND3(DICE_PP_EXPAND3(DICE_PP_EXPAND3(__VA_ARGS__))))
#define DICE_PP_EXPAND3(...) DICE_PP_EXPAND2(DICE_PP_EXPAND2(DICE_PP_EXPAND2(DICE_PP_EXPAND2(__VA_ARGS__))))
#define DICE_PP_EXPAND2(...) DICE_PP_EXPAND1(DICE_PP_EXPAND1(DICE_PP_EXPAND1(DICE_PP_EXPAND1(__VA_ARGS__))))
#define DICE_PP_EXPAND1(...) __VA_ARGS__

#define DICE_PP_FOR_EACH(macro, ...) __VA_OPT__(DICE_PP_EXPAND(DICE_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define DICE_PP_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(DICE_PP_FOR_EACH_AGAIN DICE_PP_PARENS(macro, __VA_ARGS__))
#define DICE_PP_FOR_EACH_AGAIN() DICE_PP_FOR_EACH_HELPER

// Unwraps a parenthesised pair: DICE_PP_FIRST((a, b)) is a, DICE_PP_SECOND((a, b)) is b.
#define DICE_PP_FIRST(pair) DICE_PP_FIRST_ pair
#define DICE_PP_FIRST_(a, ...) a
#define DICE_PP_SECOND(pair) DICE_PP_SECOND_ pair
#define DICE_PP_SECOND_(a, b) b
