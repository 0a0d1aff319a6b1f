#pragma once
// The ids of the messages the program shows through showMessage or returns in a Result, each named
// after what its string-table text says. The numbers are the documented ids: other programs and
// the tests identify a message by them, so they never change.

namespace wl::msg {

constexpr int kMemoryFailed = 30001;
constexpr int kWorkingFolderFailed = 30002;
constexpr int kMemoryFailedShortenTime = 30003;
constexpr int kNoTimeSeriesFileYet = 30004;
constexpr int kSizeTooLarge = 30005;
constexpr int kApplyToLayerQuestion = 30006;
constexpr int kNoTextEntered = 30007;
constexpr int kTextOver100Bytes = 30008;
// Asked before a capture, after what is captured ("再現エリア全体を", "現在可視の部分を").
constexpr int kCaptureQuestion = 30009;
constexpr int kNextFileNotGiven = 30010;
constexpr int kBitmapInfoFailed = 30011;
constexpr int kUnderBarFailed = 30012;
// The text of the time-series field while no file is set, not a message box.
constexpr int kTimeSeriesFileNotSet = 30013;
constexpr int kSampleFileMissing = 30015;
constexpr int kNextFileNotFound = 30016;
constexpr int kSaveFailed = 30018;
constexpr int kWrongFileFormat = 30019;
constexpr int kUnsupportedVersion = 30020;
constexpr int kCurrentFileNotSaved = 30021;
constexpr int kLayerIconFailed = 30022;
constexpr int kOpenFailed = 30026;
constexpr int kRangeTooShort = 30030;
constexpr int kExportListQuestion = 30031;
constexpr int kSpreadsheetStartFailed = 30032;
constexpr int kNoWriteAccess = 30035;
constexpr int kExtractFailed = 30036;
constexpr int kSaved = 30038;
constexpr int kTooManyLayers = 30043;
constexpr int kTooManyNodes = 30044;
constexpr int kFileBrowserFailed = 30048;
constexpr int kUnsupportedFileType = 30056;
constexpr int kSlipLimitReached = 30062;
constexpr int kTooManySlips = 30063;
constexpr int kCannotOpenFolder = 30066;
constexpr int kDeleteSlipsQuestion = 30067;
constexpr int kAlreadyRunning = 30072;
constexpr int kFileNotFound = 30077;
// Offered after a failed save of a document that has a path of its own.
constexpr int kSaveUnderAnotherName = 30078;
constexpr int kManualMissing = 30173;
constexpr int kTextOver1000Bytes = 30310;
constexpr int kTextNotCp932 = 30311;
// The list's workbook was written but no program on the desktop opened it: says where it is.
constexpr int kSpreadsheetNotOpened = 30312;
constexpr int kExportWriteFailed = 30313;
// Video export: no ffmpeg with the needed encoder (the detail says what is missing), a video that could
// not be written (the detail gives the encoder's reason), and the notice of a written video.
constexpr int kNoVideoEncoder = 30320;
constexpr int kVideoWriteFailed = 30321;
constexpr int kVideoSaved = 30322;

} // namespace wl::msg
