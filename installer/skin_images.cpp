// The skin images' bytes go straight into read-only data at assembly time (the assembler finds
// them through -I): no generated source, no copy at run time.
asm(R"(
  .section .rdata,"dr"
  .globl velkaro_skin_button_normal, velkaro_skin_button_hover, velkaro_skin_button_pressed
  .globl velkaro_skin_close_normal, velkaro_skin_close_hover, velkaro_skin_close_pressed
  .globl velkaro_skin_frame_background
velkaro_skin_button_normal:
  .incbin "button_normal.png"
velkaro_skin_button_hover:
  .incbin "button_hover.png"
velkaro_skin_button_pressed:
  .incbin "button_pressed.png"
velkaro_skin_close_normal:
  .incbin "close_normal.png"
velkaro_skin_close_hover:
  .incbin "close_hover.png"
velkaro_skin_close_pressed:
  .incbin "close_pressed.png"
velkaro_skin_frame_background:
  .incbin "frame_background.jpg"
  .text
)");
