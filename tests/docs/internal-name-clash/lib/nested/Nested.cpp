namespace Dice {
namespace {

// The nested library's own unit: lib's Limit is not in its batches.
constexpr int Limit = 5;

}  // namespace
}  // namespace Dice
