// Picture decoding (PNG and JPEG, checked by signature and header size) on any bytes.

#include <vector>

#include "fuzz_support.h"
#include "platform/gfx/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto texture = Texture2D::Decode(std::vector<unsigned char>(data, data + size), "input");
    if (texture && (texture->width() > 8192 || texture->height() > 8192)) __builtin_trap();
    return 0;
}
