// The icon editor's loading of an image file the user chose: the first byte picks the file's name (a
// PNG, BMP, JPEG, GIF or TIFF by its suffix), the rest is the file. Its transparent colour is read,
// it is decoded within 1500 x 150 and the document's budget, and the message of a refusal is made.
#include "fuzz_support.h"
#include "imaging/image_file.h"
#include "imaging/picture_io.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const char* const kNames[] = {"icon.png", "icon.bmp", "icon.jpg", "icon.gif", "icon.tif"};
    const QString name = QString::fromLatin1(kNames[data[0] % std::size(kNames)]);
    const QString path = wl::fuzz::writeScratchFile(name, wl::fuzz::inputBytes(data + 1, size - 1));
    const wl::IconImageFile file = wl::loadIconImageFile(path, wl::documentPicturePixelBudget());
    static_cast<void>(file.refusal.detail().size() + file.colourProblem.detail().size() +
                      wl::pictureSavedSize(file.loaded.picture));
    return 0;
}
