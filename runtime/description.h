// Window descriptions: the windows a program carries, as typed constant data.
// The run time validates them when it reads them at start-up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

enum class ControlKind {
  ZipComponent,
  SkinnedButton,
  EditBox,
  TransparentLabel,
  SkinnedFrame,
};

// Event numbers the run time raises.
namespace event {
constexpr int kWindowCreated = 0;       // window: built, before it is shown
constexpr int kWindowAfterCreated = 3;  // window: right after the created event
constexpr int kWindowBeforeShown = 4;   // window: after event 3, the last before it is shown
constexpr int kClick = 0;          // skinned button
constexpr int kChange = 0;         // edit box: its text changed
constexpr int kProgress = 1;       // ZIP component: one integer, the percentage done
}  // namespace event

using Handler = void (*)();
// A handler that takes the event's integer and may stop the operation by answering false.
using LogicalHandler = bool (*)(int argument);

struct EventBinding {
  int event;
  Handler handler = nullptr;
  LogicalHandler logicalHandler = nullptr;
};

struct Rgb {
  std::uint8_t red, green, blue;
};

struct FontSpec {
  const char* face;  // GBK
  int height;        // LOGFONT height: negative is the character height in pixels
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
};

struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct EmbeddedImage {
  const unsigned char* bytes = nullptr;  // PNG or JPEG; null for an empty place
  std::size_t size = 0;
};

struct LookImage {
  EmbeddedImage image;
  Margins nineGrid;       // kept unscaled; nine parts only when right or bottom is above 0
  Margins captionInsets;  // the caption's rectangle inside the control
};

// Look places: 0 normal (the frame's background), 1 hover, 2 pressed, 3 disabled.
struct Skin {
  LookImage looks[4];
  const char* kind = "";    // descriptive record: nothing reads it while the program runs
  const char* name = "";
  const char* author = "";
  const char* note = "";
  const char* guid = "";
};

struct CaptionStyle {
  FontSpec font;      // the size is an em size in pixels
  Rgb colour;
  int opacity = 254;  // 0 to 254; more is taken as 254
};

enum class LookChange { Immediate, CrossFade };

struct SkinnedButtonSettings {
  const char* caption;  // GBK; empty for none
  const Skin* skin;
  CaptionStyle captionStyle;
  LookChange lookChange = LookChange::Immediate;
};

struct SkinnedFrameSettings {
  const Skin* skin;
  int geometry[19] = {};  // edges, title, icon and box places; the last is the corner radius
  const char* title = "";
  int opacity = 255;
};

struct EditBoxSettings {
  const char* text;
  bool readOnly = false;
  bool border = true;
  Rgb textColour;
  Rgb backgroundColour;
  FontSpec font;
  bool autoHorizontalScroll = true;
  int maximumLength = 0;  // 0: the system's maximum
  char passwordCharacter = '*';
};

struct TransparentLabelSettings {
  const char* text;
  Rgb textColour;
  FontSpec font;
};

struct ControlDescription {
  ControlKind kind;
  std::uint32_t id;
  const char* name;  // GBK
  int left, top, width, height;
  const char* tag = "";
  bool visible = true;
  bool disabled = false;
  bool tabStop = false;
  int mousePointer = 0;  // 0: the default arrow
  std::span<const EventBinding> events = {};
  // Exactly the one that matches the kind is set (the ZIP component has none).
  const SkinnedButtonSettings* button = nullptr;
  const SkinnedFrameSettings* frame = nullptr;
  const EditBoxSettings* editBox = nullptr;
  const TransparentLabelSettings* label = nullptr;
};

struct WindowDescription {
  std::uint32_t id;       // how programs name the window (LoadStartWindow, control references)
  std::uint32_t entryId;  // the id of the window's own entry: events of the window carry it
  const char* title;      // GBK
  int left, top;          // stored place; the window opens centred on the screen
  int width, height;      // outer size
  bool caption = true;    // requested frame: fixed, with a caption, no system menu
  const char* iconResource = nullptr;  // big and small icon, by resource name
  bool escapeCloses = true;
  std::span<const EventBinding> events = {};
  std::span<const ControlDescription> controls = {};  // list order: top of the stack first
};

// Supplied by the program: every window description it carries.
std::span<const WindowDescription> ProgramWindowDescriptions();

// Why a set of descriptions cannot be used, or null when it can.
const char* ValidateDescriptions(std::span<const WindowDescription> windows);

const WindowDescription* FindWindowDescription(std::span<const WindowDescription> windows, std::uint32_t id);
