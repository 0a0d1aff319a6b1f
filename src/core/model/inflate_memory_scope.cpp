/*
 * Records the memory that zlib inflate streams take on a thread, so that whatever their owner
 * never frees goes when the scope ends. A call to inflateInit2_ lands in the definition at the
 * bottom, which gives the stream the recording allocator if the thread has a scope, then hands
 * over to zlib's own function. The active scope is a thread-local pointer, so a scope must end on
 * the thread that began it, inner scopes before outer ones.
 */
#include "model/inflate_memory_scope.h"

#include <dlfcn.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace wl {
namespace {

using BlockSet = std::unordered_set<void*>;

thread_local InflateMemoryScope* activeScope = nullptr;

} // namespace

struct InflateScopeAccess {
    static BlockSet& blocks(InflateMemoryScope& scope) { return *static_cast<BlockSet*>(scope.blocks_); }
    static void countStream(InflateMemoryScope& scope) { ++scope.streamsBegun_; }
};

namespace {

// The allocator of streams begun in a scope. The stream's opaque value stays the caller's (libgcab
// reads it as its "initialised" flag); the blocks are kept by the scope.
voidpf scopedAlloc(voidpf, uInt items, uInt size) {
    if (!activeScope || (size != 0 && items > SIZE_MAX / size))
        return Z_NULL;
    void* block = std::malloc(size_t(items) * size);
    if (block)
        InflateScopeAccess::blocks(*activeScope).insert(block);
    return block;
}

void scopedFree(voidpf, voidpf block) {
    // The block leaves the set before it is freed, so the destructor does not free it a second
    // time.
    if (activeScope)
        InflateScopeAccess::blocks(*activeScope).erase(block);
    std::free(block);
}

using InflateInit2Function = int (*)(z_streamp, int, const char*, int);

InflateInit2Function realInflateInit2() {
    // RTLD_NEXT searches past this library; a plain lookup could find the definition below, which
    // would then call itself without end.
    static const auto real = reinterpret_cast<InflateInit2Function>(dlsym(RTLD_NEXT, "inflateInit2_"));
    return real;
}

} // namespace

InflateMemoryScope::InflateMemoryScope() : blocks_(new BlockSet), outer_(activeScope) {
    activeScope = this;
}

InflateMemoryScope::~InflateMemoryScope() {
    activeScope = outer_;
    auto* blocks = static_cast<BlockSet*>(blocks_);
    for (void* block : *blocks)
        std::free(block);
    delete blocks;
}

int InflateMemoryScope::blocksHeld() const {
    return int(static_cast<const BlockSet*>(blocks_)->size());
}

} // namespace wl

extern "C" int inflateInit2_(z_streamp stream, int windowBits, const char* version, int streamSize) {
    const wl::InflateMemoryScope* scope = wl::activeScope;
    // Both functions are set before the real call, which already allocates the stream's state
    // through zalloc. A stream that carries scopedAlloc from an earlier start is not counted
    // again.
    if (scope && stream && stream->zalloc != wl::scopedAlloc) {
        stream->zalloc = wl::scopedAlloc;
        stream->zfree = wl::scopedFree;
        wl::InflateScopeAccess::countStream(*wl::activeScope);
    }
    const wl::InflateInit2Function real = wl::realInflateInit2();
    return real ? real(stream, windowBits, version, streamSize) : Z_VERSION_ERROR;
}
