// minizip's file functions on the ANSI Win32 file API: the archive is opened for reading only,
// with read sharing, and must already exist.
#pragma once
#include <ioapi.h>

zlib_filefunc_def Win32ReadFunctions();
