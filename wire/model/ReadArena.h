#pragma once
// The room a read makes its records and their holders in. A decode makes
// dozens of small objects (each record, each list's and map's holder) that
// are mostly let go together; taken one by one from the C library's heap,
// they cost a call each way, and after other work has left the heap's bins
// full of blocks of other sizes, a good part of a decode's time. A read's
// arena takes them from blocks under a kilobyte instead (a request of a
// kilobyte or more would first merge every small block freed so far, see
// BlockedRuns.h), one heap allocation a block.
//
// Each object stays a holder of its own (`std::allocate_shared`): its own
// count, its own weak references and owner (an `owner_less` set tells two
// records of one block apart), let go on any thread. A block goes back to
// the heap when the read is done with it and the last of its objects is
// let go: a record kept from a reply keeps the block it shares with the
// reply's others, never more than a block.
//
// A block let go waits on its thread's shelf for that thread's next read
// (a few per thread; the rest, and the shelf when the thread ends, go back
// to the heap): after other work has left the heap's bins full of blocks of
// other sizes, a block taken from the heap cost a game reply's decode more
// than its records' fields took. Under the address sanitizer a shelved
// block is poisoned, so a use after its objects were let go is still caught.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "core/common/AddressSanitizer.h"
#ifdef DICE_ADDRESS_SANITIZED
#include <sanitizer/asan_interface.h>
#endif

namespace Zidavo::Client::Wire {

class ReadArena {
public:
    // A block: its header, then its slots.
    static constexpr size_t BlockBytes = 1000;

    ReadArena() = default;
    ReadArena(const ReadArena&) = delete;
    ReadArena& operator=(const ReadArena&) = delete;
    ~ReadArena() { Leave(); }

    template <class T>
    class Allocator {
    public:
        using value_type = T;
        explicit Allocator(ReadArena& arena) noexcept : _arena(&arena) {}
        template <class U>
        Allocator(const Allocator<U>& other) noexcept : _arena(other._arena) {}
        T* allocate(size_t n) {
            static_assert(alignof(T) <= SlotAlign, "a slot keeps the alignment of max_align_t at most");
            return static_cast<T*>(_arena->Take(n * sizeof(T)));
        }
        // Only the slot's own header is read: the arena may be gone.
        void deallocate(T* p, size_t) noexcept { Give(p); }
        friend bool operator==(const Allocator& a, const Allocator& b) noexcept { return a._arena == b._arena; }

    private:
        template <class U>
        friend class Allocator;
        ReadArena* _arena;
    };

    // A new T made from `args`, in this arena.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(Allocator<T>(*this), std::forward<Args>(args)...);
    }

private:
    static constexpr size_t SlotAlign = alignof(std::max_align_t);
    // Each slot begins with its block's address, kept a whole alignment apart.
    static constexpr size_t SlotHeader = SlotAlign;
    // The count of a block that the arena still takes slots from: the slots
    // it handed out are added when it leaves the block (one step then, no
    // step per slot), and no release of a slot in between can reach zero.
    static constexpr uint32_t Held = uint32_t{1} << 30;

    struct alignas(SlotAlign) Block {
        std::atomic<uint32_t> Count;
    };
    static constexpr size_t Room = BlockBytes - sizeof(Block);

    void* Take(size_t bytes) {
        const size_t need = SlotHeader + ((bytes + SlotAlign - 1) & ~(SlotAlign - 1));
        // (The size is the type's, known where this is inlined.)
        if (need > Room / 2 || need > _left) [[unlikely]] return TakeSlow(need);
        char* slot = _next;
        _next += need;
        _left -= need;
        ++_taken;
        *reinterpret_cast<Block**>(slot) = _block;
        return slot + SlotHeader;
    }

    [[gnu::noinline]] void* TakeSlow(size_t need) {
        if (need > Room / 2) {
            // A large object (a games list's summary, a game record): on the
            // heap by itself, as it was, the current block kept for the small
            // ones. Blocks of a few large objects each would leave most of
            // their room unused and, freed together after a long list, merge
            // into runs that make the heap sort all its freed blocks.
            char* slot = static_cast<char*>(::operator new(need));
            *reinterpret_cast<Block**>(slot) = nullptr;
            return slot + SlotHeader;
        }
        Leave();
        _block = new (Shelf::Take()) Block{{Held}};
        _next = reinterpret_cast<char*>(_block + 1);
        _left = Room;
        return Take(need - SlotHeader);
    }

    void Leave() noexcept {
        if (!_block) return;
        Release(_block, Held - _taken);
        _block = nullptr;
        _left = 0;
        _taken = 0;
    }

    static void Release(Block* block, uint32_t count) noexcept {
        // Holding the whole count, no other holder is left to release beside
        // this one: the block goes without the atomic step (a step of its
        // own costs a small read as much as a record's fields). The acquire
        // sees every other holder's release, each of them a full step.
        if (block->Count.load(std::memory_order_acquire) == count ||
            block->Count.fetch_sub(count, std::memory_order_acq_rel) == count) {
            block->~Block();
            Shelf::Put(block);
        }
    }

    // The blocks let go on this thread, for its next reads.
    class Shelf {
    public:
        static constexpr size_t Capacity = 16;

        ~Shelf() {
            Closed = true;
            while (_count != 0) Free(_blocks[--_count]);
        }

        // A block's room: a shelved one, or one from the heap.
        static void* Take() {
            Shelf* shelf = OfThisThread();
            if (!shelf || shelf->_count == 0) return ::operator new(BlockBytes);
            void* block = shelf->_blocks[--shelf->_count];
#ifdef DICE_ADDRESS_SANITIZED
            ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes);
#endif
            return block;
        }

        static void Put(void* block) noexcept {
            Shelf* shelf = OfThisThread();
            if (!shelf || shelf->_count == Capacity) return Free(block);
#ifdef DICE_ADDRESS_SANITIZED
            ASAN_POISON_MEMORY_REGION(block, BlockBytes);
#endif
            shelf->_blocks[shelf->_count++] = block;
        }

    private:
        // Null once the thread's shelf is gone (a record let go by a later
        // thread-local's or a static's destructor goes to the heap).
        static Shelf* OfThisThread() noexcept {
            if (Closed) return nullptr;
            thread_local Shelf shelf;
            return &shelf;
        }

        static void Free(void* block) noexcept {
#ifdef DICE_ADDRESS_SANITIZED
            ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes);
#endif
            ::operator delete(block);
        }

        static inline thread_local bool Closed = false;
        void* _blocks[Capacity];
        size_t _count = 0;
    };

    static void Give(void* p) noexcept {
        char* slot = static_cast<char*>(p) - SlotHeader;
        if (Block* block = *reinterpret_cast<Block**>(slot)) Release(block, 1);
        else ::operator delete(slot);
    }

    Block* _block = nullptr;
    char* _next = nullptr;
    size_t _left = 0;
    uint32_t _taken = 0;
};

}  // namespace Zidavo::Client::Wire
