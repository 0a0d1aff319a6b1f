#pragma once
// What Qt and the libraries under it print on their own (missing runtime folders, decoder
// complaints about a damaged picture) is for developers: the user reads the program's own message.
// Both programs install this filter first thing; WAYLOOM_DEBUG=1 lets the diagnostics through.
namespace wl {

// Keeps debug, info, warning and critical output of Qt (and of the image libraries, which report
// through Qt) off stderr unless WAYLOOM_DEBUG is set; fatal messages always pass.
void installLibraryDiagnosticsFilter();

} // namespace wl
