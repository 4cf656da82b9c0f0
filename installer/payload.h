// The product, carried in the program as one ZIP archive.
#pragma once
#include "core_ops.h"

// The payload archive in the run time's byte-array form, in read-only data; written out whole.
const ByteArray& Payload();
