#pragma once
// The data block checksums of a cabinet, verified here because libgcab 1.5 cannot be asked to
// verify them correctly: it refuses every block whose checksum field is 0, which in the format means
// "no checksum" and which several producers write, and its only switch (GCAB_SKIP_CHECKSUM, read
// once per process) turns every check off. The program turns the library's check off and refuses
// real mismatches itself, before the library decodes anything.
#include <QtGlobal>

class QIODevice;

namespace wl {

// The format's checksum of data seeded with seed: little-endian 32-bit words XORed together, the
// last one to three bytes taken most significant first.
quint32 cabinetChecksum(const char* data, qsizetype size, quint32 seed);

// False when a data block's non-zero checksum does not match its bytes. A cabinet whose layout
// cannot be followed (cut short, blocks overlapping) passes: the library reports that in its words.
bool cabinetChecksumsHold(QIODevice& cabinet);

// Tells the library not to check checksums, once per process, before its first decoding.
void leaveChecksumsToTheProgram();

} // namespace wl
