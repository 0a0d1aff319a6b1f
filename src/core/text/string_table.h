#pragma once
// Every user-visible text the program quotes, by its resource id.
#include <QString>

namespace wl {

// Empty when the table has no text for id.
QString stringText(int id);

// The file filter of replay documents, "Wayloom Files (*.wlm)", from the document template text.
QString documentFileFilter();

namespace strings {
constexpr int kAppTitle = 57344;
constexpr int kDocTemplate = 128;
constexpr int kOleInitFailed = 100;
constexpr int kManualBaseName = 30174;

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
constexpr int kDetailBodyTrailing = 31017; // bytes past the end of the body, the body's size
// Pictures of a file: what a detail calls them, then why one is refused.
constexpr int kPictureNameBackground = 31018;
constexpr int kPictureNameIcon = 31019;          // the layer
constexpr int kPictureNameSlip = 31020;          // the slip
constexpr int kDetailPictureTooLarge = 31021;    // the picture, its size, the largest size
constexpr int kDetailPictureOverBudget = 31022;  // the picture, its size, the document's budget
constexpr int kDetailPictureUndecodable = 31023; // the picture, its size
constexpr int kDetailIconImageTooLarge = 31024;  // the layer, its icon image size, the largest size
constexpr int kDetailImageSizeTooLarge = 31025;  // an icon image's size
// Container import: a path the model cannot keep.
constexpr int kDetailPathTooLong = 31040;
constexpr int kDetailPathNotCp932 = 31041;
// Cabinet worker: why an extraction failed.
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
// Where a text has its own id (a string or menu command id) it keeps it; the others are numbered here.
constexpr int kPreviousFileNotSet = 31200;
constexpr int kNextFileNotSet = 31201;
constexpr int kTimeSeriesChooserTitle = 31202;
constexpr int kTimeSeriesChooserFilter = 31203;
constexpr int kRecentDocuments = 31204;
// The ribbon's overflow button: its tooltip description, "\n", its title.
constexpr int kRibbonOverflowPrompt = 31205;
// What assistive technology says of the application button.
constexpr int kRibbonAppButtonDescription = 31206;
// The capture button's menu arrow for assistive technology: its description, "\n", its name.
constexpr int kRibbonCaptureMenuPrompt = 31207;
// The replay area, the frame's central view, for assistive technology.
constexpr int kReplayAreaName = 31208;
constexpr int kReplayAreaDescription = 31209;
// Menu texts of the frame's commands (their own ids hold the command prompts).
constexpr int kMenuFileNew = 31210;
constexpr int kMenuFileOpen = 31211;
constexpr int kMenuFileSave = 31212;
constexpr int kMenuFileSaveAs = 31213;
constexpr int kMenuSettings = 31214;
constexpr int kMenuAbout = 31215;
constexpr int kMenuExit = 31216;
constexpr int kMenuCaptureAll = 31217;
constexpr int kMenuCaptureFolder = 31218;
constexpr int kMenuCaptureFolderOpen = 31219;
constexpr int kMenuStampTime = 31220;
constexpr int kMenuConfirmCapture = 31221;
// The time-series list window and its context menu.
constexpr int kListTitle = 31230;
constexpr int kListCentreOnNode = 31231; // its command 32807 names another text in the view's slip menu
constexpr int kListEditArticle = 32795;
constexpr int kListColumnColour = 32861;
constexpr int kListExport = 32786;
constexpr int kListDateStyleMenu = 31232;
constexpr int kListDistanceStyleMenu = 31233;
constexpr int kListDurationStyleMenu = 31234;
constexpr int kListSpeedStyleMenu = 31235;
constexpr int kListArticleLengthMenu = 31236;
constexpr int kDateStyleFirst = 32826;     // .. 32833, styles 1..8
constexpr int kDistanceStyleFirst = 32843; // .. 32847, styles 1..5; the speed styles read the same
constexpr int kDurationStyle1 = 32848;     // styles 2..7 are 32850..32855
constexpr int kDurationStyle2 = 32850;
constexpr int kArticleLengthFirst = 31237;   // .. 31241, 10..50 bytes
constexpr int kListTableDescription = 31242; // for assistive technology
constexpr int kListExportProgress = 31243;
// The sample chooser.
constexpr int kDemoTitle = 31250;
constexpr int kDemoPrompt = 31251;
constexpr int kDemoNote = 31252;
constexpr int kDemoOpenTimeSeries = 31253;
constexpr int kDemoOpenReplay = 31254;
constexpr int kDemoNotAgain = 31255;
constexpr int kCancelButton = 31256;
constexpr int kDemoNoteFolder = 31257;  // %1: the folder that holds the samples
constexpr int kDemoNoteMissing = 31258; // %1: the folders searched, one a line
// The slip text dialog.
constexpr int kSlipTextTitle = 31260;
constexpr int kSlipTextCaption = 31261;
constexpr int kSlipTextSave = 31262;
constexpr int kDetailUnrepresentable = 31263;
constexpr int kDetailEnteredBytes = 31264;
// The replay information popup.
constexpr int kInfoTotalFrames = 31270;
constexpr int kInfoShownFrame = 31271;
constexpr int kInfoSecondsPerFrame = 31272;
constexpr int kInfoMaxIconCount = 31273;
constexpr int kInfoMaxIconFrame = 31274;
constexpr int kInfoNotLoaded = 31275;
constexpr int kInfoCloseTip = 31276;
// The playback bar: tooltips of its controls (kBarTip + control id - 1000 for the first row, see
// bar_tooltips), the strip's zone tooltips, its context menu and the rebuild's progress caption.
constexpr int kBarZoomDownTip = 31300;
constexpr int kBarZoomSliderTip = 31301;
constexpr int kBarZoomUpTip = 31302;
constexpr int kBarZoomTextTip = 31303;
constexpr int kBarFitTip = 31304;
constexpr int kBarReproductionTimeLabel = 31305;
constexpr int kBarReproductionTimeTip = 31306;
constexpr int kBarInformationTip = 31307;
constexpr int kBarCentreLineTip = 31308;
constexpr int kBarPlayPauseTip = 31309;
constexpr int kBarSpeedTipFirst = 31310; // .. 31314, speeds 1 .. 16
constexpr int kBarDirectionTip = 31315;
constexpr int kBarFrameCounterTip = 31316;
constexpr int kBarFirstDateTip = 31317;
constexpr int kBarMiddleDateTip = 31318;
constexpr int kBarLastDateTip = 31319;
constexpr int kStripStartMarkerTip = 31320;
constexpr int kStripCurrentMarkerTip = 31321;
constexpr int kStripEndMarkerTip = 31322;
constexpr int kStripTip = 31323;
constexpr int kStripEndActionMenu = 31324;
constexpr int kStripProgressCaption = 31325;
constexpr int kBarAccessibleName = 31326;
// The day/night dialog.
constexpr int kDayNightTitle = 31330;
constexpr int kDayNightEnabled = 31331;
constexpr int kDayNightSunrise = 31332;
constexpr int kDayNightSunset = 31333;
constexpr int kDayNightSave = 31334;
constexpr int kDayNightCancel = 31335;
// The label and slip style dialog.
constexpr int kSubTitleLabel = 31360;
constexpr int kSubTitleSlip = 31361;
constexpr int kSubTextColour = 31362;
constexpr int kSubWeight = 31363;
constexpr int kSubWeightNormal = 31364;
constexpr int kSubWeightBold = 31365;
constexpr int kSubSize = 31366;
constexpr int kSubSizeRange = 31367;
constexpr int kSubFontFace = 31368;
constexpr int kSubAlign = 31369;
constexpr int kSubAlignLeft = 31370;
constexpr int kSubAlignCentre = 31371;
constexpr int kSubAlignRight = 31372;
constexpr int kSubMargin = 31373;
constexpr int kSubMarginRange = 31374;
constexpr int kSubBackColour = 31375;
constexpr int kSubShape = 31376;
constexpr int kSubShapeSquare = 31377;
constexpr int kSubShapeRound = 31378;
constexpr int kSubFrameWidth = 31379;
constexpr int kSubFrameWidthRange = 31380;
constexpr int kSubFrameColour = 31381;
constexpr int kSubCaptionPlace = 31382;
constexpr int kSubCaptionNote = 31383;
constexpr int kSubCaptionNone = 31384;
constexpr int kSubCaptionAbove = 31385;
constexpr int kSubCaptionBelow = 31386;
constexpr int kSubWordWrap = 31387;
constexpr int kSubWordWrapOn = 31388;
constexpr int kSubWordWrapOff = 31389;
constexpr int kSubDistance = 31390;
constexpr int kSubDistanceRange = 31391;
constexpr int kSubPosition = 31392;
constexpr int kSubOnIcon = 31393;
constexpr int kSubMainLayerNote = 31394;
constexpr int kSubPositionFirst = 31700; // .. 31707, positions 1 .. 8
// The view's popup menu: command c has its text at kViewMenuText + its index in viewMenuCommands.
constexpr int kViewMenuText = 31340; // .. 31351
// The "Slip" popup: its commands' texts in menu order.
constexpr int kSlipMenuText = 31355; // .. 31359
constexpr int kStripTimelineColour = 32790;
constexpr int kStripEndActionChain = 311;
constexpr int kStripEndActionStop = 312;
constexpr int kStripEndActionReverse = 313;
constexpr int kStripResetRange = 314;

// Replay document, rebuild, map image (31400..31599).
constexpr int kDetailMapImage = 31400;
constexpr int kDetailRangeStart = 31401;
constexpr int kDetailRangeEnd = 31402;
constexpr int kDetailTotalFramesOutOfRange = 31403; // the value, the smallest and largest
constexpr int kSaveChangesQuestion = 31404;
constexpr int kDetailMapWithoutArea = 31405;
constexpr int kDetailRenderTooLarge = 31406;
constexpr int kLinkedFileChooserTitle = 31407;
constexpr int kLinkedFileChooserFilter = 31408;
// The 17 column titles of the time-series list, column c at kListColumnTitleFirst + c.
constexpr int kListColumnTitleFirst = 31410;

// Document body (31600..31699).
constexpr int kDetailReplaySettingsCut = 31600;

// Private folders and hostile files (31800..31899): why a folder or a file cannot be used.
constexpr int kFolderIsLink = 31800;
constexpr int kFolderNotFolder = 31801;
constexpr int kFolderOwnedByOther = 31802;
constexpr int kFolderReadOnly = 31803;
constexpr int kFolderDiskFull = 31804;
constexpr int kFolderNoPermission = 31805;
constexpr int kFolderCannotCreate = 31806;
constexpr int kTemporaryFolderMissing = 31807;
constexpr int kNotRegularFile = 31810;
// Why a save failed, each naming its path.
constexpr int kSaveNoFileName = 31820;
constexpr int kSaveMissingFolder = 31821;
constexpr int kSaveIsFolder = 31822;
constexpr int kSaveLinkRefused = 31823;
constexpr int kSaveReadOnly = 31824;
constexpr int kSaveNoPermission = 31825;
constexpr int kSaveDiskFull = 31826;
constexpr int kSaveCannotWrite = 31827;

// The environment dialog (31920..31934).
constexpr int kKansetTitle = 31920;
constexpr int kKansetFirstOpen = 31921;
constexpr int kKansetDemoDisplay = 31922;
constexpr int kKansetGuideDisplay = 31923;
constexpr int kKansetSlipGroup = 31924;
constexpr int kKansetFreeSlips = 31925;
constexpr int kKansetFreeSlipsNote = 31926;
constexpr int kKansetLinkedSlips = 31927;
constexpr int kKansetLinkedSlipsNote = 31928;
constexpr int kKansetPreviewButton = 31929;
constexpr int kKansetSave = 31930;
constexpr int kKansetCancel = 31931;
constexpr int kKansetGuidePicture = 31932; // what assistive technology says of the guide's picture
// Tooltips of the six boxes in the order of their items, then of the two buttons (31950..31957).
constexpr int kKansetFirstOpenTip = 31950;
constexpr int kKansetDemoDisplayTip = 31951;
constexpr int kKansetGuideDisplayTip = 31952;
constexpr int kKansetFreeSlipsTip = 31953;
constexpr int kKansetLinkedSlipsTip = 31954;
constexpr int kKansetPreviewButtonTip = 31955;
constexpr int kKansetSaveTip = 31956;
constexpr int kKansetCancelTip = 31957;

// The About box (31935..31944); the version history is 30202, 30201, 30200.
constexpr int kAboutName = 31935;
constexpr int kAboutNotice = 31936;
constexpr int kAboutVersionTitle = 31937;
constexpr int kAboutOk = 31938;
constexpr int kAboutBuildVersion = 31939; // %1: the version the program was built as
constexpr int kAboutHistoryDescription = 31940;
constexpr int kAboutOkTip = 31941;
constexpr int kVersionHistoryFirst = 30200; // .. 30202, oldest first
constexpr int kVersionHistoryLast = 30202;

// The help window (31960..31979).
constexpr int kHelpPreviousPage = 31960;
constexpr int kHelpNextPage = 31961;
constexpr int kHelpPageNumber = 31962;
constexpr int kHelpPageCount = 31963; // "/ %1"
constexpr int kHelpSearch = 31964;
constexpr int kHelpFindNext = 31965;
constexpr int kHelpFindPrevious = 31966;
constexpr int kHelpMatchCount = 31967; // %1 of %2 places found
constexpr int kHelpNoMatch = 31968;
constexpr int kHelpZoomIn = 31969;
constexpr int kHelpZoomOut = 31970;
constexpr int kHelpFitWidth = 31971;
constexpr int kHelpClose = 31972;
constexpr int kHelpPages = 31973;     // the page area, for assistive technology
constexpr int kHelpMatchPage = 31974; // where a match is: %1 page, %2 the words around it
constexpr int kHelpPagesDescription = 31975;
constexpr int kHelpSearchTip = 31976;
constexpr int kHelpCloseTip = 31977;
constexpr int kHelpPageNumberTip = 31978;

// Making a container from GPS tracks (31880..31887, 31850..31869).
constexpr int kGpsTitle = 31850;
constexpr int kGpsMenu = 31851;
constexpr int kGpsTracks = 31852;
constexpr int kGpsTracksTip = 31853;
constexpr int kGpsAddTracks = 31854;
constexpr int kGpsAddTracksTip = 31855;
constexpr int kGpsRemoveTracks = 31856;
constexpr int kGpsRemoveTracksTip = 31857;
constexpr int kGpsMap = 31858;
constexpr int kGpsMapTip = 31859;
constexpr int kGpsPlainMap = 31860;
constexpr int kGpsBrowse = 31861;
constexpr int kGpsBounds = 31862;
constexpr int kGpsBoundsTip = 31863;
constexpr int kGpsStay = 31864;
constexpr int kGpsStayTip = 31865;
constexpr int kGpsMake = 31866;
constexpr int kGpsMakeTip = 31867;
constexpr int kGpsCancel = 31868;
constexpr int kGpsNoTracks = 31869;
constexpr int kGpsBadBounds = 31887;
constexpr int kGpsTrackChooserTitle = 31880;
constexpr int kGpsTrackChooserFilter = 31881;
constexpr int kGpsMapChooserTitle = 31882;
constexpr int kGpsMapChooserFilter = 31883;
constexpr int kGpsOutputTitle = 31884;
constexpr int kGpsOutputFilter = 31885;
constexpr int kGpsWarnings = 31886; // %1: what was changed on the way, one per line
// Captures, the time window, the ruler and printing (31980..31999).
constexpr int kCaptureWholePrefix = 31980;   // before 30009 for the whole area
constexpr int kCaptureVisiblePrefix = 31981; // before 30009 for the visible part
constexpr int kCaptureFolderPrompt = 31982;
constexpr int kTimeWindowName = 31983; // %1: the time shown
constexpr int kTimeWindowDescription = 31984;
constexpr int kRulerName = 31985; // %1 across, %2 down, %3 diagonal
constexpr int kRulerDescription = 31986;
constexpr int kRulerNameUnloaded = 31987;
constexpr int kPrintStampTime = 31988;
constexpr int kTimeWindowHide = 32811; // the time window's menu item, by its command
constexpr int kRulerHide = 317;        // the ruler's menu item, by its command

// The slip picture preview (31900..31909).
constexpr int kPreviewTitle = 31900;
constexpr int kPreviewPictureName = 31901;
constexpr int kPreviewPictureSize = 31902; // the drawn width and height
constexpr int kPreviewNoPicture = 31903;

// Image files, the layer manager, the name entry and the icon editor (32100..32199).
// Why a BMP could not be read for its transparent colour.
constexpr int kDetailFileOpenError = 32100;
constexpr int kDetailMemoryError = 32101;
constexpr int kDetailDataReadError = 32102;
constexpr int kDetailFormatError = 32103;
constexpr int kImageFileFilter = 32104;       // the usual five formats
constexpr int kImageFileFilterOthers = 32105; // %1: the patterns of the other readable formats
constexpr int kImageChooserTitle = 32106;
constexpr int kLayerTitle = 32110;
constexpr int kLayerColumnFirst = 32111; // .. 32114: No, メイン, レイヤー名, 表示/非表示
constexpr int kLayerMainMark = 32115;
constexpr int kLayerShown = 32116;
constexpr int kLayerHidden = 32117;
constexpr int kLayerIconFrame = 32118;
constexpr int kLayerMainNote = 32119;
constexpr int kLayerSameIconNote = 32120;
constexpr int kLayerListTip = 32121;
constexpr int kLayerMenuText = 32122;          // .. 32127, the popup's items in order
constexpr int kDetailSameIconQuestion = 32128; // %1 the source layer's name, %2 the other layers
constexpr int kLayerPreviewName = 32129;
constexpr int kLayerListName = 32130;
constexpr int kLayerPreviewDescription = 32131;
constexpr int kRenameTitle = 32140;
constexpr int kRenameOk = 32141;
constexpr int kRenameCounter = 32142; // %1 bytes
constexpr int kRenameEditName = 32143;
constexpr int kRenameCounterName = 32144;
constexpr int kIconTitle = 32150;
constexpr int kIconWidth = 32151;
constexpr int kIconHeight = 32152;
constexpr int kIconWidthRange = 32153;
constexpr int kIconFrames = 32154;
constexpr int kIconFrameRange = 32155;   // %1 the fewest frames
constexpr int kIconMemorySize = 32156;   // %1 x %2
constexpr int kIconLargestFrame = 32157; // %1 pixels
constexpr int kIconReadableSize = 32158;
constexpr int kIconTransparent = 32159;
constexpr int kIconRotate = 32160;
constexpr int kIconAnimate = 32161;
constexpr int kIconRotationTest = 32162;
constexpr int kIconLoadFile = 32163;
constexpr int kIconSave = 32164;
constexpr int kIconCancel = 32165;
constexpr int kIconFramePreview = 32166;
constexpr int kIconMemorySizeLabel = 32167;
constexpr int kIconDrawnSizeLabel = 32168;
constexpr int kIconLargestFrameNote = 32169;
constexpr int kIconFramesNote = 32170;
constexpr int kIconReadableNote = 32171;
constexpr int kIconDittoNote = 32172;
constexpr int kIconMemoryImage = 32173;
constexpr int kIconTransparentTip = 32174;
constexpr int kIconDrawnHeightName = 32175;
// Descriptions (tooltips) of the icon editor's and the name entry's controls.
constexpr int kIconWidthTip = 32180;
constexpr int kIconFramesTip = 32181;
constexpr int kIconRotateTip = 32182;
constexpr int kIconAnimateTip = 32183;
constexpr int kIconRotationTestTip = 32184;
constexpr int kIconLoadFileTip = 32185;
constexpr int kIconSaveTip = 32186;
constexpr int kIconCancelTip = 32187;
constexpr int kRenameEditTip = 32188;
constexpr int kRenameOkTip = 32189;
// Pictures from outside that cannot be read, and the icon image's size with its limit (32190..32199).
constexpr int kDetailPictureUnreadable = 32190; // the picture, whose header gave no size
constexpr int kDetailIconSizeLimit = 32191;     // an icon image's size, the largest size

// Video export (32200..32219).
constexpr int kDetailEncoderNotFound = 32200;    // the program as set
constexpr int kDetailEncoderDoesNotRun = 32201;  // the program found
constexpr int kDetailEncoderLacksCodec = 32202;  // the program, the encoder
constexpr int kDetailEncoderFailed = 32203;      // the program
constexpr int kDetailEncoderExitCode = 32204;    // its exit code
constexpr int kDetailVideoSuffix = 32205;        // the suffix given
constexpr int kDetailVideoFramesOutside = 32206; // first, last, the replay's last frame
constexpr int kMenuSaveVideo = 32207;
constexpr int kVideoChooserTitle = 32208;
constexpr int kVideoFileFilter = 32209;
constexpr int kVideoProgress = 32210; // frames done, frames in all
constexpr int kVideoCancel = 32211;
constexpr int kDetailVideoSaved = 32212; // the path, frames, width, height, seconds
// The folder browser (32400..32419).
constexpr int kCaptureFolderTitle = 32400;
constexpr int kFolderBrowserOk = 32401;
constexpr int kFolderBrowserCancel = 32402;
// What assistive technology reads of a control that shows a value: its name, then the value.
constexpr int kNameWithValue = 32403;
// After the details of stored layer icons too large to draw.
constexpr int kDetailIconsLeftOut = 32404;
constexpr int kDetailMoreLayers = 32405; // how many more
// Progress of long wayloom-cli commands on a terminal (32440..32469).
constexpr int kProgressCounts = 32440;   // what, done, in all, percent
constexpr int kProgressTimeLeft = 32441; // m:ss or h:mm:ss
constexpr int kProgressRenderRows = 32442;
constexpr int kProgressExportRows = 32443;
constexpr int kProgressVideoFrames = 32444;
constexpr int kProgressTrackBytes = 32445; // the bytes of the track files read
// What a failed write names when the output was `-o -`.
constexpr int kStandardOutputName = 32446;

// Replays made from GPS tracks (32340..32379).
constexpr int kDetailNoTrackPoints = 32340;
constexpr int kDetailTrackCount = 32341; // tracks, the most a replay holds
constexpr int kDetailMapBoundsInvalid = 32342;
constexpr int kDetailMapPictureUnreadable = 32343;
constexpr int kWarningPointsOutside = 32344; // points left out
constexpr int kDetailTooManyTracksToThin = 32345;
constexpr int kWarningTracksThinned = 32346;    // points before, after, tolerance in metres
constexpr int kWarningTrackUntimed = 32347;     // the track's name
constexpr int kWarningTimesBackwards = 32348;   // points
constexpr int kDetailTimesTooFarApart = 32349;  // the track's name, first time, the far time
constexpr int kDetailTooFewTimedPoints = 32350; // timed points on the map
constexpr int kDetailAllTimesEqual = 32351;     // the time
constexpr int kDetailNoMovement = 32352;        // the stay distance in metres
constexpr int kDetailTimeSpanTooShort = 32353;  // first time, last time, seconds between
constexpr int kDetailOutputIsInput = 32354;     // the output's path

// GPS track files read and the progress of a replay made from them (32300..32339).
constexpr int kGpsXmlUnreadable = 32300; // the line, the XML reader's reason
constexpr int kGpsNotGpx = 32301;
constexpr int kGpsBadCoordinates = 32302; // the line, the latitude and longitude as written
constexpr int kGpsCsvEmpty = 32303;
constexpr int kGpsCsvNoColumns = 32304;
constexpr int kGpsBadTime = 32305; // the line, the time as written
constexpr int kGpsCsvNoPoints = 32306;
constexpr int kGpsTooManyPoints = 32307;  // the line, the points all files may hold
constexpr int kGpsTooDeep = 32308;        // the line, the deepest nesting read
constexpr int kGpsTokenTooLong = 32309;   // the line, the bytes one element or text may take
constexpr int kGpsCsvLineTooLong = 32310; // the line, the bytes a line may take
constexpr int kGpsReadFailed = 32311;     // the system's reason
constexpr int kGpsProgress = 32312;       // the percentage read
constexpr int kGpsProgressStopping = 32313;
constexpr int kGpsProgressCancel = 32314;
constexpr int kGpsMapEmpty = 32315;
constexpr int kGpsClippedValue = 32316; // the start of a long value

// FIT files read, and track files converted through gpsbabel (32560..32589).
constexpr int kFitAtByte = 32560;     // the byte, why
constexpr int kFitAtMessage = 32561;  // the byte, the message's number, why
constexpr int kFitHeaderSize = 32562; // the header's length as written
constexpr int kFitNoSignature = 32563;
constexpr int kFitHeaderCrc = 32564;        // the CRC written, the CRC computed
constexpr int kFitFileCrc = 32565;          // the CRC written, the CRC computed
constexpr int kFitCutShort = 32566;         // the bytes missing
constexpr int kFitUndefinedMessage = 32567; // the local message type
constexpr int kFitBadArchitecture = 32568;  // the value written
constexpr int kFitMessageTooLong = 32569;   // the message's bytes, the bytes left
constexpr int kFitBadPosition = 32570;      // latitude, longitude
constexpr int kFitTooManyPoints = 32571;    // the points all files may hold
constexpr int kFitTooManySessions = 32572;  // the sessions a file may hold
constexpr int kFitSportRunning = 32573;
constexpr int kFitSportCycling = 32574;
constexpr int kFitSportTransition = 32575;
constexpr int kFitSportSwimming = 32576;
constexpr int kFitSportWalking = 32577;
constexpr int kFitSportCrossCountry = 32578;
constexpr int kFitSportAlpine = 32579;
constexpr int kFitSportRowing = 32580;
constexpr int kFitSportHiking = 32581;
constexpr int kFitSportPaddling = 32582;
constexpr int kGpsbabelMissing = 32583;
constexpr int kGpsbabelBadFormatName = 32584; // the name given
constexpr int kGpsbabelUnknownFormat = 32585; // the name given
constexpr int kGpsbabelFailed = 32586;        // how it ended (exit code or signal)
constexpr int kGpsbabelNoTracks = 32587;
constexpr int kGpsbabelStalled = 32588; // seconds
constexpr int kGpsbabelWarned = 32589;  // the file, what gpsbabel said
// GPS line formats: IGC, NMEA 0183, CSV's quoted fields (32530..32559).
constexpr int kGpsIgcNoDate = 32530;    // the line
constexpr int kGpsIgcBadRecord = 32531; // the line, the record as written
constexpr int kGpsIgcBadDate = 32532;   // the line, the date record as written
constexpr int kGpsIgcNoPoints = 32533;
constexpr int kGpsIgcPilotAndGlider = 32534; // the pilot, the glider
constexpr int kGpsIgcNoPositions = 32535;    // the file, the records without a position
constexpr int kGpsNmeaSkippedLines = 32536;  // the file, the lines skipped
constexpr int kGpsNmeaNoDate = 32537;
constexpr int kGpsNmeaNoFixes = 32538;
constexpr int kGpsCsvOpenQuote = 32539;     // the line the quoted field starts on
constexpr int kGpsIgcBadExtensions = 32540; // the line, the I record as written
// "GPS から作成": formats, map sources, tiles, zone and start alignment (32650..32699).
constexpr int kGpsFormat = 32650;
constexpr int kGpsFormatTip = 32651;
constexpr int kGpsFormatAutomatic = 32652;
constexpr int kGpsMapGroup = 32653;
constexpr int kGpsPlainMapChoice = 32654;
constexpr int kGpsPlainMapTip = 32655;
constexpr int kGpsMapPictureTip = 32656;
constexpr int kGpsTiles = 32657;
constexpr int kGpsTilesTip = 32658;
constexpr int kGpsTileZoom = 32659;
constexpr int kGpsTileZoomTip = 32660;
constexpr int kGpsTileZoomAutomatic = 32661;
constexpr int kGpsAttribution = 32662;
constexpr int kGpsAttributionTip = 32663;
constexpr int kGpsTimeZone = 32664;
constexpr int kGpsTimeZoneTip = 32665;
constexpr int kGpsAlignStarts = 32666;
constexpr int kGpsAlignStartsTip = 32667;
constexpr int kGpsGeoreference = 32668; // the projection, left, top, right, bottom in its units
constexpr int kGpsNoGeoreference = 32669;
constexpr int kGpsNoMapPicture = 32670;
constexpr int kGpsNoTiles = 32671;
constexpr int kGpsBadTileTemplate = 32672; // the source as typed
constexpr int kGpsBadTimeZone = 32673;     // the name as typed
constexpr int kGpsGeoreferenceUnread = 32674;
constexpr int kGpsTileChooserTitle = 32675;
constexpr int kGpsTileChooserFilter = 32676;
constexpr int kGpsBadFormatName = 32677; // the name as typed
constexpr int kGpsTrackGroup = 32678;
constexpr int kGpsTimeGroup = 32679;
constexpr int kGpsBoundsOptionalTip = 32680;
constexpr int kGpsTilesPlaceholder = 32681;
constexpr int kGpsAttributionPlaceholder = 32682;
constexpr int kGpsTilesBrowseTip = 32683;
constexpr int kGpsMapBrowseTip = 32684;
constexpr int kGpsTilesBrowse = 32685;
// TCX, KML, KMZ and GeoJSON track files read (32500..32529).
constexpr int kGpsNotTcx = 32500;
constexpr int kGpsNotKml = 32501;
constexpr int kGpsKmlBadTuple = 32502;        // the line, the tuple as written
constexpr int kGpsKmlBadTrackCoord = 32503;   // the line, the gx:coord as written
constexpr int kGpsKmlWhenCoordCounts = 32504; // the line, the whens, the gx:coords
constexpr int kKmzNoKml = 32505;
constexpr int kKmzUnreadable = 32506;     // the zip library's reason
constexpr int kKmzTooManyEntries = 32507; // the entries it may hold
constexpr int kKmzEntryTooLarge = 32508;  // the entry, the megabytes it may take unpacked
constexpr int kKmzEntryRatio = 32509;     // the entry, the ratio it may be packed at
constexpr int kKmzEntryDamaged = 32510;   // the entry, the zip library's reason
constexpr int kKmzEntryDetail = 32511;    // the entry, why its KML is refused
constexpr int kKmzNeedsFile = 32512;
constexpr int kGeoJsonTooLarge = 32513;   // the megabytes a file may take
constexpr int kGeoJsonUnreadable = 32514; // the line, the column, the JSON reader's reason
constexpr int kGeoJsonNotGeoJson = 32515;
constexpr int kGeoJsonBadPosition = 32516;   // the feature, the position's number, the position as written
constexpr int kGeoJsonTimeCounts = 32517;    // the feature, the property, the times, the positions
constexpr int kGeoJsonBadTime = 32518;       // the feature, the time's number, the time as written
constexpr int kGeoJsonFeature = 32519;       // the feature's number
constexpr int kGeoJsonNamedFeature = 32520;  // the feature's number, its name
constexpr int kGeoJsonBadGeometry = 32521;   // the feature, the geometry's type
constexpr int kGeoJsonTooManyPoints = 32522; // the feature, the points all files may hold
constexpr int kKmzZipError = 32523;          // the zip library's error number
constexpr int kKmzUnsupportedEntry = 32524;  // the entry

// Video export: encoders that stall or fail at the end, the palette pass of a GIF (32220..32249).
constexpr int kDetailEncoderTookNoFrame = 32220;  // the program, seconds
constexpr int kDetailEncoderStoppedAtEnd = 32221; // the program, seconds
constexpr int kDetailEncoderFailedAtEnd = 32222;  // the program
constexpr int kDetailEncoderSignal = 32223;       // the signal that ended it
constexpr int kVideoPaletteProgress = 32224;      // frames done, frames in all

// Tile maps: tile sources, their fetching over HTTP, MBTiles files, attributions (32620..32649).
constexpr int kTileSourceUnreadable = 32620;   // the source as given
constexpr int kTileBudgetExceeded = 32621;     // the tiles the map needs, the zoom, the budget
constexpr int kTileHttpFailed = 32622;         // the tile's URL, the HTTP status, its reason
constexpr int kTileNetworkFailed = 32623;      // the tile's URL, the network's reason
constexpr int kTileTimedOut = 32624;           // the tile's URL, the seconds waited
constexpr int kTileUndecodable = 32625;        // the tile (URL or z/x/y)
constexpr int kTileSizeUnusable = 32626;       // the tile, its width, its height
constexpr int kTileMissing = 32627;            // z, x, y (rows counted from the north)
constexpr int kTileAttributionUnknown = 32628; // the tile source
constexpr int kTileZoomOutOfRange = 32629;     // the zoom, the source's least and greatest
constexpr int kTileBeyondMercator = 32630;     // the latitude
constexpr int kTileMbtilesUnreadable = 32631;  // SQLite's reason
constexpr int kTileRedirectRefused = 32632;    // where the server sent it
constexpr int kProgressTiles = 32633;
constexpr int kTileAttributionOsm = 32634;
constexpr int kTileAttributionOpenTopo = 32635;
constexpr int kTileAttributionGsi = 32636;
constexpr int kTileMbtilesVector = 32637; // the format the metadata names
constexpr int kTileSizesDiffer = 32638;   // the tile, its size, the first tiles' size

// Georeferenced maps: world files, their projection, GeoTIFF tags, the warp (32590..32619).
constexpr int kGeorefMissing = 32590;            // the side files looked for
constexpr int kGeorefWorldFileNotNumber = 32591; // the world file, the line, the text as written
constexpr int kGeorefWorldFileShort = 32592;     // the world file, the numbers found
constexpr int kGeorefWorldFileExtra = 32593;     // the world file, the line, the text as written
constexpr int kGeorefWorldFileSingular = 32594;  // the world file
constexpr int kGeorefNoProjection = 32595;       // the world file, the projection files looked for
constexpr int kGeorefBadProjection = 32596;      // the file, PROJ's reason
constexpr int kGeorefSideFileTooLarge = 32597;   // the file, the bytes it may take
constexpr int kGeorefAuxXmlMalformed = 32598;    // the file, the line, the XML reader's reason
constexpr int kGeorefTiffUnreadable = 32599;     // libtiff's reason
constexpr int kGeorefTiffNoProjection = 32600;   // the keys read
constexpr int kGeorefTiffTransform = 32601;      // the tag at fault
constexpr int kGeorefOffTheGlobe = 32602;        // the CRS's name
constexpr int kGeorefNoArea = 32603;
constexpr int kGeorefPictureSize = 32604; // width and height from the header, from the georeference
constexpr int kGeorefNotACrs = 32605;
constexpr int kGeorefReasonUnknown = 32606;
constexpr int kGeorefTiffKeys = 32607; // the model type, projected and geographic CRS codes
// The H.264 encoder's preset: its refusal, the choice offered before an MP4 is written (32700..32729).
constexpr int kDetailVideoPresetUnknown = 32700; // the preset given, the presets there are
constexpr int kVideoOptionsTitle = 32701;
constexpr int kVideoPresetLabel = 32702;
constexpr int kVideoPresetNote = 32703;
constexpr int kVideoOptionsOk = 32704;
constexpr int kVideoOptionsCancel = 32705;
// The presets' names, fastest first, in the order of videoPresets() (32710..32718).
constexpr int kVideoPresetUltrafast = 32710;
constexpr int kVideoPresetVeryslow = 32718;

// Private folders of the user: working folder, single-instance lock (32250..32269).
constexpr int kFolderOpenToOthers = 32250; // the folder
} // namespace strings

} // namespace wl
