/* Stand-in for the product's program: a plain window titled "Velkaro" that stays until closed. */
#include <windows.h>

/* Destroying the window ends the message loop; every other message gets default handling, so a
   WM_CLOSE, as the start-up benchmark posts, destroys the window and ends the program. */
static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

/* Returns 1 when the class cannot be registered or the window made; otherwise shows a 400 x 300
   window titled "Velkaro" in the show state it was started with. */
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)previous;
  (void)commandLine;
  WNDCLASSA windowClass = {0};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "VelkaroStandIn";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowA("VelkaroStandIn", "Velkaro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300,
                              NULL, NULL, instance, NULL);
  if (!window) return 1;
  ShowWindow(window, show);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
