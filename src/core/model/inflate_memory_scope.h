#pragma once
// libgcab 1.5 never ends the inflate stream of an MSZIP folder (its clean-up looks at the LZX
// decoder's type instead), leaking the zlib state and window, about 40 KB, with every extraction.
// While a scope is active on a thread, inflate streams begun on that thread allocate through it, and
// whatever they still hold when the scope ends is freed. Streams begun elsewhere are untouched.
//
// It works by interposing zlib's inflateInit2_: the definition in this library takes precedence
// over zlib's for every caller in the process and passes straight through outside a scope.

namespace wl {

class InflateMemoryScope {
public:
    InflateMemoryScope();
    ~InflateMemoryScope();
    InflateMemoryScope(const InflateMemoryScope&) = delete;
    InflateMemoryScope& operator=(const InflateMemoryScope&) = delete;

    // Inflate streams begun on this thread since the scope began.
    int streamsBegun() const { return streamsBegun_; }
    // Blocks still held by those streams: what the scope frees when it ends.
    int blocksHeld() const;

private:
    friend struct InflateScopeAccess;
    int streamsBegun_ = 0;
    void* blocks_; // the set of live blocks
    InflateMemoryScope* outer_;
};

} // namespace wl
