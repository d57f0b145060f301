#pragma once

// The most memory Qt's image readers may take for one picture. Qt's default (128 MB) is
// too little for the large pictures a label may hold, so the program raises it as it
// starts, before it reads any picture; a picture larger still is refused with a message,
// never half-read. The tests run with the same limit, from here.
namespace kelvane {

constexpr int ImageReaderLimitMB = 512;

// Gives Qt's image readers the limit above, for the whole process.
void setImageReaderLimit();

} // namespace kelvane
