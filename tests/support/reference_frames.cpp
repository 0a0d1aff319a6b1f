/*
 * Builds the frame table in text form, where a frame is a string of 16-character entries, at most
 * one per layer. buildReferenceFrames works out the data range and clock values, then lets
 * FillList produce the rows and hand each block of them to Builder::buildLayer, which appends
 * entries for travels and stays. Builder refers to the frames and settings of the result, so both
 * have to be ready before the fill starts. A layer already in a frame is skipped, so the order of
 * the steps decides which position wins.
 */
#include "reference_frames.h"

#include "list/ole_date.h"
#include "replay/rebuild.h"
#include "text/message.h"
#include "text/message_ids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wl::test {
namespace {

long long cellNumber(const ListTable& table, int row, int column) {
    return std::atoll(table.cellText(row, column).toLatin1().constData());
}

// Packs x, y, direction, layer and slip into 4 + 4 + 2 + 3 + 3 characters: 120, 45, 3 and 7 give
// 0120004503007, followed by the slip field. The widths are minimums, so the grid needs x and y up
// to 9999 and a layer up to 999.
std::string entryText(long long x, long long y, long long dir, int layer, const std::string& slipField) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld%04lld%02lld%03d", x, y, dir, layer);
    return std::string(buffer) + slipField;
}

struct Builder {
    std::vector<std::string>& frames;
    ReplaySettings& s;

    bool buildLayer(const ListTable& table, int firstRow, int rowCount, int L) {
        const long long totalFrames = s.totalFrames;
        const long long T = wholeSeconds(s.replayEnd.date - s.replayStart.date);
        const float spf = (float)T / totalFrames;
        if (spf < 0.001) {
            showMessage(msg::kRangeTooShort, nullptr, rangeTooShortDetail(s.replayStart, s.replayEnd),
                        MessageIcon::Information);
            return false;
        }
        // g is part of the divisor used for arrivals below. At 0.5 seconds per frame g is 10 and
        // 10.5 is cut to 10, so arrivals on multiples of ten seconds match; at 3 seconds per frame
        // the divisor is 4, matching 3, 7, 11.
        long long g = 1;
        if (spf < 0.01)
            g = 1000;
        else if (spf < 0.1)
            g = 100;
        else if (spf < 1)
            g = 10;
        const long long S0 = wholeSeconds(s.replayStart.date - s.dataFirstTime.date);
        const long long E0 = wholeSeconds(s.replayEnd.date - s.dataFirstTime.date);
        // F0 is the frame number of the replay start counted from the first data time. With 3
        // seconds per frame and S0 = 600, F0 is 200, second 661 falls in frame 20 and frame 20
        // stands for second 660.
        const long long F0 = (long long)(S0 / spf);
        auto frameOf = [&](long long sec) { return (long long)((sec - 1) / spf) - F0; };
        auto timeOf = [&](long long i) { return (long long)((i + F0) * spf); };

        long long pX = 0, pY = 0, pDep = 0;
        std::string slipField = "   ";
        for (int k = 0; k < rowCount; ++k) {
            const int r = firstRow + k;
            const long long a = cellNumber(table, r, kColArrival);
            const long long d = cellNumber(table, r, kColDeparture);
            const long long X = cellNumber(table, r, kColX);
            const long long Y = cellNumber(table, r, kColY);
            const long long dir = cellNumber(table, r, kColDirection);
            // The first row and rows left by the replay start draw nothing, but still become the
            // previous position, so the first travel starts from the last of them.
            if (k == 0 || d <= S0) {
            } else if (a < E0) {
                slipField = table.cellText(r, kColSlipIndex).toStdString();
                const long long fa = frameOf(a);
                // The travel below stops before fa, so a pass-through gets its exact position only
                // here. Otherwise the next row's travel, which starts at this frame, can fill it.
                if ((a + g) % (long long)(spf + g) == 0 && 0 <= fa && fa < totalFrames &&
                    !referenceLayerInFrame(frames[fa], L))
                    frames[fa] += entryText(X, Y, dir, L, slipField);
                if (fa < totalFrames) {
                    // An arrival no later than pDep leaves this loop empty, so the division never
                    // meets zero. Leaving x = 100 at 600 and reaching 160 at 660, the frame for
                    // second 630 has u = 0.5 and x = 130.
                    for (long long i = frameOf(pDep); i <= fa - 1; ++i) {
                        const long long t = timeOf(i);
                        const float u = (float)(t - pDep) / (a - pDep);
                        const long long x = pX + (long long)((X - pX) * u);
                        const long long y = pY + (long long)((Y - pY) * u);
                        if (x < 0 || y < 0 || i < 0 || i >= totalFrames ||
                            referenceLayerInFrame(frames[i], L))
                            continue;
                        frames[i] += entryText(x, y, dir, L, slipField);
                    }
                }
                const long long fd = frameOf(d);
                if (a != d && fa < fd) {
                    for (long long i = fa; i <= fd; ++i) {
                        if (i >= totalFrames)
                            break;
                        if (i < 0 || referenceLayerInFrame(frames[i], L))
                            continue;
                        frames[i] += entryText(X, Y, dir, L, slipField);
                    }
                }
            } else {
                // Last travel, towards a node reached at or after the replay end: it stops at the
                // last frame, keeps the slip field of the last row drawn, or blanks, and leaves
                // later rows unread.
                const long long fs = frameOf(pDep), fl = frameOf(a);
                if (fs < fl) {
                    for (long long i = fs; i <= fl; ++i) {
                        if (i >= totalFrames)
                            break;
                        if (i < 0)
                            continue;
                        const long long t = timeOf(i);
                        const float u = (float)(t - pDep) / (a - pDep);
                        const long long x = pX + (long long)((X - pX) * u);
                        const long long y = pY + (long long)((Y - pY) * u);
                        if (x < 0 || y < 0 || referenceLayerInFrame(frames[i], L))
                            continue;
                        frames[i] += entryText(x, y, dir, L, slipField);
                    }
                }
                return true;
            }
            pX = X;
            pY = Y;
            pDep = d;
        }
        return true;
    }
};

} // namespace

bool referenceLayerInFrame(const std::string& frame, int layer) {
    if (frame.size() <= 15)
        return false;
    for (std::size_t j = 0; j + 16 <= frame.size(); j += 16) {
        if (std::atoi(frame.substr(j + 10, 3).c_str()) == layer)
            return true;
    }
    return false;
}

ReferenceFrames buildReferenceFrames(const ReplayState& state, const ListStyles& styles) {
    ReferenceFrames out;
    ReplaySettings& s = out.settings;
    s = state.settings;
    out.frames.assign((std::size_t)s.totalFrames, std::string());

    // AllocateFrameTable, step by step.
    for (int i = 0; i < state.layerCount; ++i) {
        const LayerRecord& layer = state.layers[i];
        // The last node in table order counts, not the latest arrival; if it is untimed, its 0
        // seconds leave the end at the base time. Hidden layers widen the range too.
        int lastNode = -1;
        for (int n = 0; n < state.nodeCount; ++n) {
            if (state.nodes[n].layer == i)
                lastNode = n;
        }
        TimeValue end = layer.baseTime;
        if (lastNode >= 0)
            end.date = layer.baseTime.date + state.nodes[lastNode].arrivalSeconds / 86400.0;
        if (i == 0) {
            s.dataFirstTime = layer.baseTime;
            s.dataLastTime = end;
        } else {
            if (layer.baseTime.date < s.dataFirstTime.date)
                s.dataFirstTime = layer.baseTime;
            if (end.date > s.dataLastTime.date)
                s.dataLastTime = end;
        }
    }
    if (s.replayStart.status == 0 && std::fabs(s.replayStart.date - kUnsetDate) * 86400.0 < 0.5)
        s.replayStart = s.dataFirstTime;
    if (s.replayEnd.status == 0 && std::fabs(s.replayEnd.date - kUnsetDate) * 86400.0 < 0.5)
        s.replayEnd = s.dataLastTime;
    s.secondsPerFrame = (float)wholeSeconds(s.replayEnd.date - s.replayStart.date) / s.totalFrames;

    // The list fill on a state that carries the new clock values.
    ReplayState copy;
    copy.layerCount = state.layerCount;
    copy.nodeCount = state.nodeCount;
    copy.slipCount = state.slipCount;
    copy.layers = state.layers;
    copy.nodes = state.nodes;
    copy.slips = state.slips;
    copy.map = state.map;
    copy.settings = s;
    Builder builder{out.frames, s};
    out.ok =
        FillList(out.list, copy, styles, [&builder](const ListTable& table, int first, int count, int layer) {
            return builder.buildLayer(table, first, count, layer);
        });
    if (!out.ok)
        return out;

    for (int f = 0; f < s.totalFrames; ++f) {
        const int n = (int)(out.frames[f].size() / 16);
        // Strictly greater, so the earliest frame wins a tie.
        if (n > out.maxIconCount) {
            out.maxIconCount = n;
            out.maxIconFrame = f;
        }
    }
    return out;
}

} // namespace wl::test
