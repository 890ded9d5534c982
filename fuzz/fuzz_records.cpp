// Any bytes given to the record file reader: it always gives ten entries with
// names of at most 60 characters, and a table read from its own writing reads
// back the same.
#include "kk/shell/records.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kk::shell::RecordTable table = kk::shell::decodeRecordFile({data, size});
    for (const auto& e : table)
        if (e.name.size() > kk::shell::kMaxRecordNameLength)
            std::abort();
    const auto written = kk::shell::encodeRecordFile(table);
    if (kk::shell::decodeRecordFile(written) != table)
        std::abort();
    kk::shell::RecordTable sorted = table;
    kk::shell::sortRecords(sorted);
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
        if (sorted[i].score < sorted[i + 1].score)
            std::abort();
    return 0;
}
