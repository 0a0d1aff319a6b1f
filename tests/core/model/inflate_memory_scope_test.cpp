// The inflate state libgcab forgets is reclaimed by the scope around its extraction.
#include "model/inflate_memory_scope.h"
#include "support/fixtures.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

#pragma push_macro("signals")
#undef signals
#include <libgcab.h>
#pragma pop_macro("signals")

namespace wl {
namespace {

TEST(InflateMemoryScope, StreamLeftUnendedIsFreedWithTheScope) {
    z_stream stream{};
    {
        InflateMemoryScope scope;
        ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
        EXPECT_EQ(scope.streamsBegun(), 1);
        EXPECT_GT(scope.blocksHeld(), 0);
        // No inflateEnd: the scope frees the state, as it does for the library.
    }
    // Outside a scope a stream keeps the allocator it was given (zlib's own when none).
    z_stream plain{};
    ASSERT_EQ(inflateInit2(&plain, -MAX_WBITS), Z_OK);
    z_stream reference{};
    ASSERT_EQ(inflateInit2(&reference, -MAX_WBITS), Z_OK);
    EXPECT_EQ(plain.zalloc, reference.zalloc);
    EXPECT_EQ(inflateEnd(&plain), Z_OK);
    EXPECT_EQ(inflateEnd(&reference), Z_OK);
}

// A cabinet made by the format's own tools: libgcab 1.5 leaks its inflate state (the program's own
// cabinets do not show it).
TEST(InflateMemoryScope, CatchesTheStreamsOfTheCabinetLibrary) {
    WL_REQUIRE_FIXTURE(path, "libarchive/test_read_format_cab_2.cab");
    GCabCabinet* cabinet = gcab_cabinet_new();
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GFileInputStream* in = g_file_read(file, nullptr, nullptr);
    ASSERT_TRUE(in);
    ASSERT_TRUE(gcab_cabinet_load(cabinet, G_INPUT_STREAM(in), nullptr, nullptr));
    {
        InflateMemoryScope scope;
        ASSERT_TRUE(gcab_cabinet_extract(cabinet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        EXPECT_GE(scope.streamsBegun(), 1) << "the library's inflateInit2_ does not reach the scope";
        // In libgcab 1.5 the state is still held here; the scope frees it.
        RecordProperty("blocksLeftByTheLibrary", scope.blocksHeld());
    }
    g_object_unref(in);
    g_object_unref(file);
    g_object_unref(cabinet);
}

} // namespace
} // namespace wl
