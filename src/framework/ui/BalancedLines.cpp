/*
 * Turns one inner space of a text into a line break and returns the text unchanged if it already
 * has a break or has no such space.
 */
#include "framework/ui/BalancedLines.h"

#include <cstdlib>

namespace framework {

std::string BalancedLines(std::string_view text) {
    std::string out(text);
    if (out.find('\n') != std::string::npos) return out;
    // Counted in code points, so Cyrillic and Arabic names break in their middle too.
    auto codePoints = [&out](std::size_t end) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < end; ++i)
            if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) ++n;
        return n;
    };
    const std::size_t total = codePoints(out.size());
    std::size_t best = std::string::npos;
    long bestDistance = 0;
    for (std::size_t i = out.find(' '); i != std::string::npos; i = out.find(' ', i + 1)) {
        if (i == 0 || i + 1 == out.size()) continue;
        // Doubled to avoid halves. In "ab cd efgh" the total is 10 and the spaces give |5 - 10| =
        // 5 and |11 - 10| = 1, so the second wins. On a tie the earlier space stays.
        const long distance = std::labs(static_cast<long>(2 * codePoints(i) + 1) - static_cast<long>(total));
        if (best == std::string::npos || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best != std::string::npos) out[best] = '\n';
    return out;
}

}  // namespace framework
