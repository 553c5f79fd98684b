// The token reader behind the card texts and mission scripts. The input
// ends with a schedule of reads (taken from its tail) and starts with the
// file's text; every schedule must end without a crash or a hang.
#include "support/fuzz_file.h"
#include "utils/parser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    volatile int64_t gSink;

    enum ReadKind
    {
        READ_WORD,
        READ_INT,
        READ_QUOTED,
        READ_KIND_COUNT
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("parser");
    FuzzedDataProvider provider(data, size);
    std::vector<ReadKind> schedule(provider.ConsumeIntegralInRange<size_t>(1, 16));
    for (ReadKind& kind : schedule)
        kind = static_cast<ReadKind>(provider.ConsumeIntegralInRange<int>(0, READ_KIND_COUNT - 1));
    const std::string text = provider.ConsumeRemainingBytesAsString();
    if (!file.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return 0;

    // Round after round of the schedule until the file ends or fails, the
    // way a reader walks a file of records. Every read moves on by a byte
    // at least, so more rounds than bytes would mean a reader stuck in place.
    Parser parser(file.GetPath());
    int64_t sum = 0;
    size_t round = 0;
    while (!parser.Error() && !parser.EndOfFile())
    {
        if (round++ > text.size())
            std::abort();
        for (ReadKind kind : schedule)
        {
            switch (kind)
            {
            case READ_WORD: sum += static_cast<int64_t>(parser.ReadString().size()); break;
            case READ_INT: sum += parser.ReadInt(); break;
            case READ_QUOTED: sum += static_cast<int64_t>(parser.ReadQuotedString().size()); break;
            case READ_KIND_COUNT: break;
            }
        }
    }
    gSink = sum;
    return 0;
}
