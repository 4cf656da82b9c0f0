// Small owners for Win32 resources: every handle, COM pointer and GDI object has exactly one.
#pragma once
#include <windows.h>
#include <utility>

// A kernel handle; Close() tells whether closing worked (it matters for files being written).
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) { Close(); handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE); }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Close(); }

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    if (!Valid()) return true;
    return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// A COM interface pointer, released once.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) { Reset(); pointer_ = std::exchange(other.pointer_, nullptr); }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For out-parameters of creating calls; the old pointer is released first.
  T** Receive() { Reset(); return &pointer_; }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  void Reset() { if (pointer_) std::exchange(pointer_, nullptr)->Release(); }

 private:
  T* pointer_ = nullptr;
};

// A GDI object (font, brush, bitmap), deleted once.
template <typename H>
class UniqueGdiObject {
 public:
  UniqueGdiObject() = default;
  explicit UniqueGdiObject(H object) : object_(object) {}
  UniqueGdiObject(UniqueGdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  UniqueGdiObject& operator=(UniqueGdiObject&& other) noexcept {
    if (this != &other) { Reset(); object_ = std::exchange(other.object_, nullptr); }
    return *this;
  }
  UniqueGdiObject(const UniqueGdiObject&) = delete;
  UniqueGdiObject& operator=(const UniqueGdiObject&) = delete;
  ~UniqueGdiObject() { Reset(); }

  H Get() const { return object_; }
  void Reset(H object = nullptr) {
    if (object_) DeleteObject(object_);
    object_ = object;
  }

 private:
  H object_ = nullptr;
};

// A memory device context compatible with the screen, deleted once.
class UniqueMemoryDC {
 public:
  UniqueMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
  UniqueMemoryDC(const UniqueMemoryDC&) = delete;
  UniqueMemoryDC& operator=(const UniqueMemoryDC&) = delete;
  ~UniqueMemoryDC() {
    if (dc_) DeleteDC(dc_);
  }

  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// A window destroyed with its owner object, unless it is already gone.
class UniqueWindow {
 public:
  UniqueWindow() = default;
  explicit UniqueWindow(HWND window) : window_(window) {}
  UniqueWindow(UniqueWindow&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
  UniqueWindow& operator=(UniqueWindow&& other) noexcept {
    if (this != &other) { Reset(); window_ = std::exchange(other.window_, nullptr); }
    return *this;
  }
  UniqueWindow(const UniqueWindow&) = delete;
  UniqueWindow& operator=(const UniqueWindow&) = delete;
  ~UniqueWindow() { Reset(); }

  HWND Get() const { return window_; }
  void Reset(HWND window = nullptr) {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = window;
  }

 private:
  HWND window_ = nullptr;
};
