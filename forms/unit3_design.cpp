// The settings window's form design: captions, places, sizes and the states
// the controls start in, and the wiring of their events.
#include "forms/unit3.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "resources/resources.h"

namespace {

// The heights fit together: the pages end at 332, the bottom buttons start 8 below at 340 and,
// being 25 high, end at 365, which leaves 8 of the 373. Change one and the others must follow.
constexpr int kClientWidth = 592;
constexpr int kClientHeight = 373;
constexpr int kPagesHeight = 332;
constexpr int kBottomButtonTop = 340;

// Home page and contact address of the project, from the build settings;
// a link label stays hidden when its setting is empty.
constexpr const char* kHomePage = KESSAMIN_HOME_PAGE;
// Must be a string, though it may be empty: DesignVersionTab reads its first character without a
// null test.
constexpr const char* kContact = KESSAMIN_CONTACT;

// Lays out the left part of a data row. The label spans 16 to 106 and the box 110 to 410, so the
// buttons from 420 on stay clear of it. The label sits 4 lower so that its text lines up with the
// text in the box.
void PlaceRow(vcl::TLabel& label, const char* caption, vcl::TEdit& box, int top) {
    label.SetFocusControl(&box);
    label.SetCaption(caption);
    label.SetBounds(16, top + 4, 90, 16);
    box.SetBounds(110, top, 300, 22);
}

// One above the box and 24 high against its 22, so the button is centred on the row. It starts
// disabled, so a caller that hides it need not disable it as well.
void PlaceChooseButton(vcl::TButton& button, int top) {
    button.SetCaption(TR("選択"));
    button.SetBounds(420, top - 1, 70, 24);
    button.SetEnabled(false);
}

// Starts 8 after the choose button, which ends at 490. Unlike that one it is left enabled, so a
// row that must not be edited yet has to disable it itself.
void PlaceEditButton(vcl::TButton& button, int top) {
    button.SetCaption(TR("編集"));
    button.SetBounds(498, top - 1, 70, 24);
}

}  // namespace

void TForm3::DesignControls() {
    SetCaption(TR("設定ウィンドウ"));
    // A border that cannot be dragged: every place below is a fixed number, and nothing here lays
    // the controls out again for another size.
    SetBorderStyle(vcl::TBorderStyle::bsSingle);
    SetBorderIcons(0);
    SetPosition(vcl::TPosition::poDesktopCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    PageControl1.SetAlign(vcl::TAlign::alTop);
    PageControl1.SetBounds(0, 0, kClientWidth, kPagesHeight);
    PageControl1.SetHotTrack(true);
    TabSheet1.SetCaption(TR("全般"));
    TabSheet2.SetCaption(TR("データ"));
    TabSheet3.SetCaption(TR("バージョン情報"));

    DesignGeneralTab();
    DesignDataTab();
    DesignVersionTab();

    Button1.SetCaption("OK");
    Button1.SetBounds(398, kBottomButtonTop, 90, 25);
    Button2.SetCaption(TR("キャンセル"));
    Button2.SetBounds(494, kBottomButtonTop, 90, 25);
    // Enter is OK and Escape Cancel, as in any dialog (not in a shortcut
    // box, which takes them as shortcuts).
    Button1.SetDefault(true);
    Button2.SetCancel(true);
    PageControl1.SetActivePageIndex(0);
}

void TForm3::DesignGeneralTab() {
    GroupBox1.SetCaption(TR("スロット数"));
    GroupBox1.SetBounds(8, 8, 196, 52);
    RadioButton1.SetCaption(TR("スロット２"));
    RadioButton1.SetBounds(14, 22, 84, 20);
    // The window starts in the two-slot state. The disabled three-slot button, the disabled third
    // lock row and the hidden third file row all belong to that state and have to change together.
    RadioButton1.SetChecked(true);
    RadioButton2.SetCaption(TR("スロット３"));
    RadioButton2.SetBounds(104, 22, 84, 20);
    RadioButton2.SetEnabled(false);

    GroupBox2.SetCaption(TR("回転速度"));
    GroupBox2.SetBounds(212, 8, 364, 52);
    // Fastest to slowest, from left to right.
    std::array<std::uint32_t, kSpinSpeeds.size()> byInterval{};
    // Sorts the roll numbers and leaves kSpinSpeeds in its own order, since a roll number is an
    // index into that table. Intervals of 30, 10 and 20 would give 1, 2, 0.
    std::iota(byInterval.begin(), byInterval.end(), 0u);
    std::sort(byInterval.begin(), byInterval.end(), [](std::uint32_t a, std::uint32_t b) {
        return kSpinSpeeds[a].interval < kSpinSpeeds[b].interval;
    });
    // Each button is 56 wide with a gap of 2, so they start at 12, 70, 128 and so on. A sixth
    // would end at 358, just inside the 364 of the group; a seventh would need a wider one.
    int left = 12;
    for (std::uint32_t rollNumber : byInterval) {
        // Button and caption are both looked up by roll number, so they stay paired whatever order
        // the intervals give. Only the place on the screen comes from the sorting.
        vcl::TRadioButton& button = SpeedButton(rollNumber);
        button.SetCaption(kSpinSpeeds[rollNumber].caption);
        button.SetBounds(left, 22, 56, 20);
        left += 58;
    }
    RadioButton4.SetChecked(true);

    GroupBox3.SetCaption(TR("ショートカットキー"));
    GroupBox3.SetBounds(8, 68, 568, 190);
    struct Row {
        vcl::TLabel& label;
        vcl::TEdit& box;
        const char* caption;
    };
    // Three columns of three: slot actions, locks, window actions.
    Row rows[] = {{Label7, Edit6, TR("ｽﾀｰﾄ/ｽﾄｯﾌﾟ")}, {Label8, Edit7, TR("設定ｳｨﾝﾄﾞｳ")},
                  {Label9, Edit8, TR("ｺﾚｸｼｮﾝ")},     {Label10, Edit9, TR("ﾛｯｸ1")},
                  {Label11, Edit10, TR("ﾛｯｸ2")},     {Label12, Edit11, TR("ﾛｯｸ3")},
                  {Label13, Edit12, TR("編集ﾓｰﾄﾞ")}, {Label14, Edit13, TR("最小化")},
                  {Label15, Edit14, TR("終了")}};
    for (int i = 0; i < 9; ++i) {
        int column = i / 3;
        int line = i % 3;
        // 184 is the label's 62, a gap of 2, the box's 108 and 12 before the next column.
        int x = 12 + column * 184;
        int y = 28 + line * 38;
        rows[i].label.SetFocusControl(&rows[i].box);
        rows[i].label.SetCaption(rows[i].caption);
        rows[i].label.SetBounds(x, y + 4, 62, 16);
        rows[i].box.SetBounds(x + 64, y, 108, 22);
        // Lets keys the dialog would act on, such as Enter for Button1 and Escape for Button2,
        // reach the box's OnKeyDown.
        rows[i].box.SetWantsAllKeys(true);
    }
    Label12.SetEnabled(false);
    Edit11.SetEnabled(false);
    Button8.SetCaption(TR("初期設定に戻す"));
    Button8.SetBounds(436, 148, 120, 26);
    Label20.SetCaption(TR("※ 色の変わった欄のキーは、ほかの操作のキーと同じです。"));
    Label20.SetBounds(12, 154, 410, 16);
    Label20.SetVisible(false);
}

void TForm3::DesignDataTab() {
    constexpr int kStep = 36;
    // Moves down by kStep before each further row: 16, 52, 88, 124, 160, 196. A new row in between
    // shifts all those after it.
    int top = 16;
    Label1.SetFocusControl(&ComboBox1);
    Label1.SetCaption(TR("スロット数"));
    Label1.SetBounds(16, top + 4, 90, 16);
    ComboBox1.SetBounds(110, top, 140, 22);
    // Emptied first, so designing the form again would not list the entry twice.
    ComboBox1.Clear();
    ComboBox1.Add(TR("スロット２"));
    ComboBox1.SetItemIndex(0);

    top += kStep;
    PlaceRow(Label2, TR("フォルダ"), Edit1, top);
    PlaceChooseButton(Button3, top);
    Button3.SetVisible(false);

    top += kStep;
    PlaceRow(Label3, TR("ファイル１"), Edit2, top);
    PlaceChooseButton(Button4, top);
    PlaceEditButton(Button9, top);

    top += kStep;
    PlaceRow(Label4, TR("ファイル２"), Edit3, top);
    PlaceChooseButton(Button5, top);
    PlaceEditButton(Button10, top);

    top += kStep;
    PlaceRow(Label5, TR("ファイル３"), Edit4, top);
    PlaceChooseButton(Button6, top);
    PlaceEditButton(Button11, top);
    // The row keeps its place at 160 while hidden, so the collection row stays at 196 whether or
    // not the third file is shown. Button6 needs no disabling here, as PlaceChooseButton has done
    // it.
    Label5.SetVisible(false);
    Label5.SetEnabled(false);
    Edit4.SetVisible(false);
    Edit4.SetEnabled(false);
    Button6.SetVisible(false);
    Button11.SetVisible(false);
    Button11.SetEnabled(false);

    top += kStep;
    PlaceRow(Label6, TR("コレクション"), Edit5, top);
    PlaceChooseButton(Button7, top);
    PlaceEditButton(Button12, top);
    // Comes last because the names are built from the captions that PlaceRow has just set.
    NameDataRowButtons();
}

void TForm3::NameDataRowButtons() {
    // A screen reader hears which row's "選択" or "編集" it is on.
    struct RowButtons {
        const vcl::TLabel& label;
        vcl::TButton* choose;
        vcl::TButton* edit;
    };
    // The folder row has no edit button, hence the null. Hidden buttons are named too, so they are
    // ready when their row is shown.
    const RowButtons rows[] = {{Label2, &Button3, nullptr},
                               {Label3, &Button4, &Button9},
                               {Label4, &Button5, &Button10},
                               {Label5, &Button6, &Button11},
                               {Label6, &Button7, &Button12}};
    for (const RowButtons& row : rows) {
        const std::string label = vcl::TrWords(row.label.Caption());
        // The row captioned "ファイル１" gives "ファイル１を選択", and "ファイル１を編集" for its edit button. Taking
        // the words from the label keeps the spoken name in step with the caption.
        row.choose->SetAccessibleName(vcl::TrFormat(TR("%1を選択"), {label}));
        if (row.edit) row.edit->SetAccessibleName(vcl::TrFormat(TR("%1を編集"), {label}));
    }
}

void TForm3::DesignVersionTab() {
    constexpr int kPictureLeft = 52;
    Image1.SetBounds(kPictureLeft, 8, 480, 200);
    const auto picture = SplashPicture();
    Image1.LoadBuiltInPicture(picture.data, picture.size);
    Image1.SetAccessibleName(TR("けさみん！"));

    struct Link {
        vcl::TLabel& label;
        const char* text;
        const char* hint;
        int top;
    };
    Link links[] = {{Label16, kHomePage, TR("公式サイトへ"), 218},
                    {Label17, kContact, TR("ご意見・ご要望・バグ報告などはこちらへ"), 240}};
    for (Link& link : links) {
        link.label.SetCaption(link.text);
        link.label.SetHint(link.hint);
        link.label.SetBounds(kPictureLeft, link.top, 480, 18);
        // Underline, colour and cursor only make the label look like a link; the click itself is
        // wired in ConnectEvents.
        link.label.SetFontUnderline(true);
        link.label.SetFontColor(vcl::clBlue);
        link.label.SetCursor(vcl::TCursor::crHandPoint);
        link.label.SetTransparent(true);
        link.label.SetVisible(link.text[0] != '\0');
    }

    Label19.SetCaption(vcl::TrFormat(TR("けさみん！ バージョン %1"), {KESSAMIN_VERSION}));
    Label19.SetBounds(kPictureLeft, 264, 480, 18);
    Label18.SetCaption(TR("Copyright (C) 2026 けさみん！ の開発者"));
    Label18.SetBounds(kPictureLeft, 286, 480, 18);
}

// Only stores the handlers; none runs here. Each holds a plain pointer to the form, so none may be
// called once the form is gone.
void TForm3::ConnectEvents() {
    OnCreate = [this] { FormCreate(); };
    // No close box; any other close request only hides the window, as
    // Cancel does.
    OnClose = [](vcl::TCloseAction& action) { action = vcl::TCloseAction::caHide; };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button8.OnClick = [this] { Button8Click(); };
    Button9.OnClick = [this] { Button9Click(); };
    Button10.OnClick = [this] { Button10Click(); };
    Button11.OnClick = [this] { Button11Click(); };
    Button12.OnClick = [this] { Button12Click(); };
    Edit2.OnExit = [this] { Edit2Exit(); };
    Edit3.OnExit = [this] { Edit3Exit(); };
    Edit4.OnExit = [this] { Edit4Exit(); };
    Edit5.OnExit = [this] { Edit5Exit(); };
    TabSheet3.OnMouseMove = [this](vcl::TShiftState, int, int) { TabSheet3MouseMove(); };
    Label16.OnClick = [this] { Label16Click(); };
    Label17.OnClick = [this] { Label17Click(); };
    Label16.OnMouseMove = [this](vcl::TShiftState, int, int) { Label16MouseMove(); };
    Label17.OnMouseMove = [this](vcl::TShiftState, int, int) { Label17MouseMove(); };

    using Handler = void (TForm3::*)(std::uint16_t&, vcl::TShiftState);
    struct Box {
        vcl::TEdit& edit;
        Handler down;
        Handler up;
    };
    // Each box has its own pair of handlers, so a shortcut box added to the form needs a line here
    // to receive keys at all.
    Box boxes[] = {{Edit6, &TForm3::Edit6KeyDown, &TForm3::Edit6KeyUp},
                   {Edit7, &TForm3::Edit7KeyDown, &TForm3::Edit7KeyUp},
                   {Edit8, &TForm3::Edit8KeyDown, &TForm3::Edit8KeyUp},
                   {Edit9, &TForm3::Edit9KeyDown, &TForm3::Edit9KeyUp},
                   {Edit10, &TForm3::Edit10KeyDown, &TForm3::Edit10KeyUp},
                   {Edit11, &TForm3::Edit11KeyDown, &TForm3::Edit11KeyUp},
                   {Edit12, &TForm3::Edit12KeyDown, &TForm3::Edit12KeyUp},
                   {Edit13, &TForm3::Edit13KeyDown, &TForm3::Edit13KeyUp},
                   {Edit14, &TForm3::Edit14KeyDown, &TForm3::Edit14KeyUp}};
    for (Box& box : boxes) {
        // Copied out of the entry because boxes is gone when this method returns, while the
        // handlers run later. Capturing box by reference would leave them reading a dead array.
        Handler down = box.down;
        Handler up = box.up;
        // The key is passed on by reference, so a change the handler makes to it reaches the
        // caller.
        box.edit.OnKeyDown = [this, down](std::uint16_t& key, vcl::TShiftState shift) {
            (this->*down)(key, shift);
        };
        box.edit.OnKeyUp = [this, up](std::uint16_t& key, vcl::TShiftState shift) {
            (this->*up)(key, shift);
        };
        // Leaving any of the nine boxes ends a capture in the same way, so one shared method
        // serves them all.
        box.edit.OnExit = [this] { CancelShortCutCapture(); };
    }
}
