#include "payload.h"

// The archive's bytes go straight into read-only data at assembly time (the assembler finds
// payload.zip through -I): no generated source, no copy at run time. The two words in front
// are the byte array's dimension count and element count.
asm(R"(
  .section .rdata,"dr"
  .balign 4
  .globl velkaro_payload_archive
velkaro_payload_archive:
  .long 1
  .long velkaro_payload_end - velkaro_payload_bytes
velkaro_payload_bytes:
  .incbin "payload.zip"
velkaro_payload_end:
  .text
)");

extern "C" const ByteArray velkaroPayloadArchive __asm__("velkaro_payload_archive");

const ByteArray& Payload() { return velkaroPayloadArchive; }
