// The pixel layout of the main window for two and three slots.
#include "tests/support/main_window_fixture.h"

namespace {

// Holds a control's place as one value, so that a single EXPECT_EQ checks all four numbers. The
// defaulted operator== compares member by member, and the order of the members is what gives
// Box{10, 70, 80, 25} its meaning: left 10, top 70, width 80, height 25.
struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};

Box BoxOf(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// GoogleTest finds this by the namespace of Box, so the two must stay together; without it a
// failure would show raw bytes.
void PrintTo(const Box& box, std::ostream* out) {
    *out << '(' << box.left << ", " << box.top << ", " << box.width << ", " << box.height << ')';
}

using LayoutTest = MainWindowTest;

TEST_F(LayoutTest, TwoSlots) {
    TForm1& f = MakeForm();
    f.SlotCount = 2;
    f.ArrangeControls();
    EXPECT_EQ(BoxOf(f.Edit1), (Box{10, 10, 260, 20}));
    EXPECT_EQ(BoxOf(f.Edit2), (Box{10, 40, 260, 20}));
    // The unused third field is still placed, at the top the button row takes with two slots, so
    // it has to be hidden and disabled as checked below.
    EXPECT_EQ(BoxOf(f.Edit3), (Box{10, 70, 260, 20}));
    EXPECT_EQ(f.CheckBox1.Left(), 280);
    EXPECT_EQ(f.CheckBox1.Top(), 10);
    EXPECT_EQ(f.CheckBox2.Top(), 40);
    EXPECT_EQ(f.CheckBox2.Width(), 50);
    EXPECT_EQ(BoxOf(f.Button2), (Box{10, 70, 80, 25}));
    EXPECT_EQ(BoxOf(f.Button5), (Box{95, 70, 80, 25}));
    EXPECT_EQ(BoxOf(f.Button1), (Box{180, 70, 145, 25}));
    // The right and bottom margins are 10: 180 + 145 + 10 = 335 and 70 + 25 + 10 = 105.
    EXPECT_EQ(f.ClientWidth(), 335);
    EXPECT_EQ(f.ClientHeight(), 105);
    EXPECT_FALSE(f.Edit3.Visible());
    EXPECT_FALSE(f.Edit3.Enabled());
    EXPECT_FALSE(f.CheckBox3.Visible());
    EXPECT_FALSE(f.CheckBox3.Enabled());
}

TEST_F(LayoutTest, ThreeSlotsAndBackToTwo) {
    TForm1& f = MakeForm();
    f.SlotCount = 3;
    f.ArrangeControls();
    EXPECT_EQ(BoxOf(f.Edit3), (Box{10, 70, 260, 20}));
    EXPECT_EQ(BoxOf(f.CheckBox3).left, 280);
    EXPECT_EQ(BoxOf(f.CheckBox3).top, 70);
    // One more slot moves the button row down by one 30-pixel row, 70 to 100, and the client
    // height grows from 105 to 135.
    EXPECT_EQ(BoxOf(f.Button2), (Box{10, 100, 80, 25}));
    EXPECT_EQ(BoxOf(f.Button5), (Box{95, 100, 80, 25}));
    EXPECT_EQ(BoxOf(f.Button1), (Box{180, 100, 145, 25}));
    EXPECT_EQ(f.ClientWidth(), 335);
    EXPECT_EQ(f.ClientHeight(), 135);
    EXPECT_TRUE(f.Edit3.Visible());
    EXPECT_TRUE(f.Edit3.Enabled());
    EXPECT_TRUE(f.CheckBox3.Visible());
    EXPECT_TRUE(f.CheckBox3.Enabled());

    // The same form shrinks again, so a leftover of the three-slot layout would show here.
    f.SlotCount = 2;
    f.ArrangeControls();
    EXPECT_EQ(f.Button1.Top(), 70);
    EXPECT_EQ(f.ClientHeight(), 105);
    EXPECT_FALSE(f.Edit3.Visible());
    EXPECT_FALSE(f.CheckBox3.Enabled());
}

TEST_F(LayoutTest, DesignedControls) {
    TForm1& f = MakeForm();
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_TRUE(f.Edit1.ReadOnly());
    EXPECT_TRUE(f.Edit3.ReadOnly());
    EXPECT_FALSE(f.Edit3.Enabled());
    EXPECT_FALSE(f.Button5.Enabled());
    EXPECT_EQ(f.Button5.Caption(), "コレクションに追加");
    EXPECT_EQ(f.CheckBox2.Caption(), "ロック");
    EXPECT_FALSE(f.CheckBox1.TabStop());
    EXPECT_FALSE(f.Button1.TabStop());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 10u);
    EXPECT_FALSE(f.ListBox1.Visible());
    EXPECT_EQ(f.ListBox1.Count(), 311);
    EXPECT_EQ(f.ListBox2.Count(), 330);
    // Index 329 is the last of 330: the list ends in an empty item, which counts.
    EXPECT_EQ(f.ListBox2.Item(329), "");
    EXPECT_EQ(f.ListBox3.Count(), 9);
    EXPECT_EQ(f.ListBox4.Count(), 14);
    EXPECT_EQ(f.ListBox5.Count(), 6);
}

}  // namespace
