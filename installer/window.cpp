// The installer window, as data: the window, its eight controls, their skins and bound events.
#include "description.h"
#include "installer.h"
#include "skin_images.h"

// Bound to the window-created event through kWindowEvents below; it does nothing.
void OnWindowCreated() {}

namespace {
// Five on every side; Look uses it for both margin sets of each button look.
constexpr Margins kFive{5, 5, 5, 5};

constexpr LookImage Look(EmbeddedImage image) { return LookImage{image, kFive, kFive}; }

// Set A: the three caption buttons carry the same mint-green looks.
constexpr Skin kCaptionButtonSkin{
    .looks = {Look(skin_images::kButtonNormal), Look(skin_images::kButtonHover), Look(skin_images::kButtonPressed), {}},
    .kind = "按钮",
    .name = "薄荷绿按钮",
    .author = "Velkaro",
    .note = "确定、取消、浏览",
    .guid = "6F1C2A4E-3B7D-4E59-9A10-2C8D5E7F4B31",
};
// Set B: the close button in the top-right corner.
constexpr Skin kCloseButtonSkin{
    .looks = {Look(skin_images::kCloseNormal), Look(skin_images::kCloseHover), Look(skin_images::kClosePressed), {}},
    .kind = "按钮",
    .name = "关闭按钮",
    .author = "Velkaro",
    .note = "右上角关闭",
    .guid = "0D8B4F62-91A3-4C7E-B5D2-7E3F1A9C6B40",
};
// The frame has a single look, the background JPEG, with empty margins, unlike the three-look
// buttons.
constexpr Skin kFrameSkin{
    .looks = {LookImage{skin_images::kFrameBackground, {}, {}}, {}, {}, {}},
    .kind = "窗口",
    .name = "深色窗口",
    .author = "Velkaro",
    .note = "安装程序背景",
    .guid = "A4E27C19-5F0B-4D83-8E6A-3B1C9D2F7E55",
};

// Shared by all four buttons: the font, white caption text and the third value, passed through
// unchanged.
constexpr CaptionStyle kCaptionStyle{FontSpec{"宋体", 14}, Rgb{255, 255, 255}, 254};

// Used by the control named 立即安装1, whose click runs OnCancelClicked; all three caption buttons
// point at the same Set A skin.
constexpr SkinnedButtonSettings kCancelButton{"取消安装", &kCaptionButtonSkin, kCaptionStyle};
constexpr SkinnedButtonSettings kInstallButton{"确定安装", &kCaptionButtonSkin, kCaptionStyle};
constexpr SkinnedButtonSettings kBrowseButton{"浏览", &kCaptionButtonSkin, kCaptionStyle};
// The close button alone has no caption and the only explicit LookChange, a cross-fade between
// looks.
constexpr SkinnedButtonSettings kCloseButton{"", &kCloseButtonSkin, kCaptionStyle, LookChange::CrossFade};
constexpr SkinnedFrameSettings kFrame{.skin = &kFrameSkin};

constexpr EditBoxSettings kTargetFolderBox{
    .text = "C:\\",
    .readOnly = true,
    .border = false,
    .textColour = Rgb{30, 30, 30},
    .backgroundColour = Rgb{243, 243, 243},
    .font = FontSpec{"宋体", -16},
};
// Drawn by the transparent label over the frame's background, in teal.
constexpr TransparentLabelSettings kPromptLabel{"请选择安装位置：", Rgb{0, 128, 128}, FontSpec{"宋体", -16}};

constexpr EventBinding kWindowEvents[] = {{event::kWindowCreated, OnWindowCreated}};
constexpr EventBinding kCancelEvents[] = {{event::kClick, OnCancelClicked}};
constexpr EventBinding kInstallEvents[] = {{event::kClick, OnInstallClicked}};
constexpr EventBinding kBrowseEvents[] = {{event::kClick, OnBrowseClicked}};
constexpr EventBinding kCloseEvents[] = {{event::kClick, OnCloseClicked}};

// List order: the first stands on top of the window's children, 窗口EX1 at the bottom.
constexpr ControlDescription kControls[] = {
    {.kind = ControlKind::ZipComponent, .id = 0x16010018, .name = "ZIP压缩1",
     .left = 24, .top = 104, .width = 32, .height = 32, .visible = false},
    {.kind = ControlKind::SkinnedButton, .id = 0x16010011, .name = "立即安装1",
     .left = 282, .top = 104, .width = 100, .height = 30, .events = kCancelEvents, .button = &kCancelButton},
    {.kind = ControlKind::SkinnedButton, .id = 0x16010010, .name = "立即安装",
     .left = 164, .top = 104, .width = 100, .height = 30, .events = kInstallEvents, .button = &kInstallButton},
    {.kind = ControlKind::SkinnedButton, .id = 0x1601000f, .name = "浏览",
     .left = 438, .top = 50, .width = 82, .height = 28, .events = kBrowseEvents, .button = &kBrowseButton},
    {.kind = ControlKind::EditBox, .id = 0x1601000d, .name = "编辑框1",
     .left = 16, .top = 50, .width = 422, .height = 28, .tabStop = true, .editBox = &kTargetFolderBox},
    {.kind = ControlKind::SkinnedButton, .id = 0x16010007, .name = "按钮EX3",
     .left = 492, .top = 0, .width = 43, .height = 24, .events = kCloseEvents, .button = &kCloseButton},
    {.kind = ControlKind::TransparentLabel, .id = 0x16010008, .name = "透明标签1",
     .left = 16, .top = 8, .width = 224, .height = 32, .label = &kPromptLabel},
    {.kind = ControlKind::SkinnedFrame, .id = 0x16010009, .name = "窗口EX1",
     .left = 0, .top = 0, .width = 60, .height = 60, .frame = &kFrame},
};

// The window's size, 534 x 154, is the size the benchmark's empty window copies;
// kInstallerWindowId is the id start.cpp passes to LoadStartWindow.
constexpr WindowDescription kWindows[] = {{
    .id = kInstallerWindowId,
    .entryId = 0x06010003,
    .title = "Velkaro安装程序",
    .left = 50,
    .top = 50,
    .width = 534,
    .height = 154,
    .iconResource = "DEFAULT_ICON",
    .events = kWindowEvents,
    .controls = kControls,
}};
}  // namespace

// Hands the run time this one-window array as a span.
std::span<const WindowDescription> ProgramWindowDescriptions() { return kWindows; }
