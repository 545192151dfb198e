// Device images through the inspector of dump.

#include "FuzzFolder.h"
#include "deviceimage/ImageInspector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const cfq::ImageReport report = cfq::inspectImage(cfq::Bytes(data, data + size));
    // The listing is printed on a terminal: no control character but the
    // line feed reaches it.
    for (const char c : report.listing)
        cfq::fuzz::require(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    return 0;
}
