#pragma once
// Every user-visible text the program quotes, by its resource id.
#include <QString>

namespace wl {

// Empty when the table has no text for id.
QString stringText(int id);

namespace strings {
constexpr int kAppTitle = 57344;
constexpr int kDocTemplate = 128;
constexpr int kOleInitFailed = 100;
constexpr int kManualBaseName = 30174;
constexpr int kManualMissing = 30173;

// Model readers, cabinet worker, working folder (31000..31199).
// Route data reader: detail lines of refused files.
constexpr int kDetailVersion = 31000;        // "ver " and the three version characters
constexpr int kDetailCountOverLimit = 31001; // count > limit
constexpr int kRecordKindLayer = 31002;      // what the count and record details name
constexpr int kRecordKindNode = 31003;
constexpr int kRecordKindSlip = 31004;
constexpr int kDetailHeaderCut = 31005;
constexpr int kDetailMapCut = 31006;
constexpr int kDetailCountMissing = 31007;
constexpr int kDetailCountNegative = 31008;
constexpr int kDetailRecordsCut = 31009;
constexpr int kDetailNodeSlipMissing = 31010;
constexpr int kDetailBackgroundSizeNegative = 31011;
constexpr int kDetailBackgroundCut = 31012;
constexpr int kDetailIconSizeNegative = 31013;
constexpr int kDetailIconCut = 31014;
constexpr int kDetailSlipPictureSizeNegative = 31015;
constexpr int kDetailSlipPictureCut = 31016;
// Container import: a path the model cannot keep.
constexpr int kDetailPathTooLong = 31040;
constexpr int kDetailPathNotCp932 = 31041;
// Cabinet worker: the step that failed, then why.
constexpr int kCabinetStepMakeContext = 31060;
constexpr int kCabinetStepFileCopy = 31061;
constexpr int kCabinetCannotOpen = 31062;
constexpr int kCabinetNotCabinet = 31063;
constexpr int kCabinetSpanned = 31064;
constexpr int kCabinetDamaged = 31065;
constexpr int kCabinetQuantum = 31066;
constexpr int kCabinetUnknownMethod = 31067;
constexpr int kCabinetUnsafeName = 31068;
constexpr int kCabinetEmpty = 31069;
constexpr int kCabinetTooLarge = 31070;
constexpr int kCabinetDamagedOrCut = 31071;
constexpr int kCabinetCannotMakeFolder = 31072;
constexpr int kCabinetCannotCreateFile = 31073;
constexpr int kCabinetCannotWriteFile = 31074;
// Cabinet worker: the cabinet library's errors in the user's words.
constexpr int kCabinetReasonChecksum = 31100;
constexpr int kCabinetReasonStreamCut = 31101;
constexpr int kCabinetReasonBlockCut = 31102;
constexpr int kCabinetReasonMethod = 31103;
constexpr int kCabinetReasonFolderIndex = 31104;
constexpr int kCabinetReasonEntries = 31105;
constexpr int kCabinetReasonBlock = 31106;
constexpr int kCabinetReasonInflate = 31107;
constexpr int kCabinetReasonBlockTooLarge = 31108;
constexpr int kCabinetReasonDuplicateName = 31109;
constexpr int kCabinetReasonUnknown = 31110;

// Main frame, ribbon, list window (31200..31399).

// Replay document, rebuild, map image (31400..31599).
} // namespace strings

} // namespace wl
