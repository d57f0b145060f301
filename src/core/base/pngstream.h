#pragma once

// The pictures of a data stream are read by the measured picture reader.
#include "picturereader.h"
