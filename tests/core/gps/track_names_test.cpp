// Tracks of one replay that share a name told apart: the file's name before it where the files
// differ, a number after it where names still collide, within the 100 bytes of a layer name.
#include "gps/track_names.h"
#include "gps/track_replay_steps.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct Named {
    QString track, file;
};

struct NamesCase {
    const char* name;
    std::vector<Named> tracks;
    QStringList expected;
};

const QString k100(100, QLatin1Char('A'));
// 50 characters of two bytes each: 100 bytes, and one byte more in front.
const QString kWide(50, QChar(0x3042));

const NamesCase kNamesCases[] = {
    {"DifferentNamesStay",
     {{"Morning Ride", "ride-1"}, {"Evening Ride", "ride-1"}},
     {"Morning Ride", "Evening Ride"}},
    {"TheFileNameTellsTracksOfTwoFilesApart",
     {{"Morning Ride", "ride-1"}, {"Morning Ride", "ride-2"}, {"Lunch", "ride-2"}},
     {"ride-1: Morning Ride", "ride-2: Morning Ride", "Lunch"}},
    {"TracksOfOneFileAreNumbered",
     {{"Lap", "race"}, {"Lap", "race"}, {"Lap", "race"}},
     {"Lap", "Lap (2)", "Lap (3)"}},
    {"FilesOfOneNameInTwoFoldersAreNumbered", {{"ride", "ride"}, {"ride", "ride"}}, {"ride", "ride (2)"}},
    {"FileNamesFirstThenNumbers", {{"x", "a"}, {"x", "a"}, {"x", "b"}}, {"a: x", "a: x (2)", "b: x"}},
    {"ANumberAnotherTrackCarriesIsPassedOver",
     {{"Lap", "race"}, {"Lap", "race"}, {"Lap (2)", "race"}},
     {"Lap", "Lap (3)", "Lap (2)"}},
    {"AFileNameThatMakesANameTakenIsNumbered",
     {{"x", "a"}, {"x", "b"}, {"a: x", "c"}},
     {"a: x", "b: x", "a: x (2)"}},
    {"NamesEqualInTheirFirstHundredBytesCollide",
     {{k100 + "1", "f"}, {k100 + "2", "f"}},
     {k100 + "1", k100.left(96) + " (2)"}},
    {"TheNumberFitsAfterACutAtACharacter",
     {{"a" + kWide, "f"}, {"a" + kWide, "f"}},
     {"a" + kWide, "a" + kWide.left(47) + " (2)"}},
    {"CharactersCp932LacksCollideAsTheLayerShowsThem",
     {{QString::fromUtf8("\xF0\x9F\x9A\xB2"), "f"}, {QString::fromUtf8("\xF0\x9F\x9A\x97"), "f"}},
     {QString::fromUtf8("\xF0\x9F\x9A\xB2"), "? (2)"}},
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(TrackNames, SharedNamesAreToldApart) {
    const NamesCase& c = GetParam();
    std::vector<GpsTrack> tracks;
    QStringList files;
    for (const Named& n : c.tracks) {
        tracks.push_back(GpsTrack{n.track, {}});
        files << n.file;
    }
    distinguishTrackNames(tracks, files);
    QStringList names;
    for (const GpsTrack& t : tracks) {
        names << t.name;
        EXPECT_LE(layerNameBytes(t.name).size(), 100) << t.name.toStdString();
    }
    EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackNames, ::testing::ValuesIn(kNamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Many tracks of one name take their numbers in order (and in time linear in the tracks).
TEST(TrackNamesMany, AThousandTracksOfOneNameAreNumberedInOrder) {
    std::vector<GpsTrack> tracks(1000, GpsTrack{QStringLiteral("Lap"), {}});
    distinguishTrackNames(tracks, QStringList(1000, QStringLiteral("race")));
    EXPECT_EQ(tracks[0].name, QStringLiteral("Lap"));
    EXPECT_EQ(tracks[1].name, QStringLiteral("Lap (2)"));
    EXPECT_EQ(tracks[999].name, QStringLiteral("Lap (1000)"));
}

} // namespace
} // namespace wl
