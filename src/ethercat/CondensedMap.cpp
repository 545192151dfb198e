#include "ethercat/CondensedMap.h"

namespace cfq {

CondensedMap condenseMap(const ProcessDataMap& map, std::int64_t longest)
{
    // The bytes one line stands for, in byte order: the inside of each long
    // variable but its first and its last byte.
    struct Skip
    {
        std::int64_t from;
        std::int64_t to; // the first byte after the skipped ones
    };
    std::vector<Skip> skips;
    for (const MappedVariable& variable : map.variables()) {
        if (!variable.bit && variable.bytes > longest)
            skips.push_back({variable.position + 1, variable.position + variable.bytes - 1});
    }

    CondensedMap condensed;
    std::int64_t byte = 0;
    std::int64_t folded = 0; // bytes without a line of their own so far
    std::size_t next = 0;
    const auto linesUpTo = [&](std::int64_t limit) {
        while (byte < limit) {
            if (next < skips.size() && byte == skips[next].from) {
                condensed.lineLabels.emplace_back(kSkippedBytesLabel);
                folded += skips[next].to - skips[next].from - 1;
                byte = skips[next++].to;
            } else {
                condensed.lineLabels.push_back(std::to_string(byte++));
            }
        }
    };

    std::vector<MappedVariable> variables;
    for (const MappedVariable& variable : map.variables()) {
        linesUpTo(variable.position);
        MappedVariable& shown = variables.emplace_back(variable);
        shown.position = variable.position - folded;
        if (!variable.bit && variable.bytes > longest)
            shown.bytes = 3;
    }
    linesUpTo(map.byteCount());
    condensed.map = ProcessDataMap(std::move(variables));
    return condensed;
}

} // namespace cfq
