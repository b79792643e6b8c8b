#pragma once
// Elements gathered in blocks under a kilobyte and appended to their list in
// one step at the end. The C library's heap answers a request of a kilobyte
// or more by first merging every small block freed so far; a list that grew
// (or took its room) while its elements were being read would make such a
// request in the middle of the run, and the elements read after it (a
// dozen small allocations each) would take their blocks from the merged
// ones instead of straight from the lists of freed blocks.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Zidavo::Client::Wire {

// The elements of one block: under a kilobyte of them.
template <class E>
inline constexpr size_t ElementsUnderLargeRequest = std::max<size_t>(1, 1000 / sizeof(E));

// Calls `fill(add)`; each element handed to `add` lands in `to`, after what
// it held, in order, once `fill` returns. Those handed over before `fill`
// throws land too.
template <class E, class Collection, class Fill>
void AppendInBlocks(Collection& to, Fill&& fill) {
    constexpr size_t Block = ElementsUnderLargeRequest<E>;
    std::unique_ptr<E[]> first;
    std::vector<std::unique_ptr<E[]>> more;
    size_t count = 0;
    const auto add = [&](E&& element) {
        const size_t at = count % Block;
        if (at == 0) {
            if (!first) first = std::make_unique<E[]>(Block);
            else more.push_back(std::make_unique<E[]>(Block));
        }
        (count < Block ? first[at] : more.back()[at]) = std::move(element);
        ++count;
    };
    const auto land = [&] {
        to.reserve(to.size() + count);
        for (size_t i = 0; i < count; ++i)
            to.push_back(std::move(i < Block ? first[i] : more[i / Block - 1][i % Block]));
    };
    try {
        fill(add);
    } catch (...) {
        land();
        throw;
    }
    land();
}

}  // namespace Zidavo::Client::Wire
