// tglm.ini reader: whatever it reads from any bytes is written back whole.
#include "core/settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Settings read;
    readSettings(bytes, read);
    clampGeometry(read);
    Settings again;
    readSettings(writeSettings(read), again);
    clampGeometry(again);
    if (!(again == read))
        std::abort();
    return 0;
}
