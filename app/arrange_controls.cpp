// The layout of the main window for two or three slots: one slot per row,
// its lock box beside it, and the button row below the last slot in play.
#include "app/unit1.h"

void TForm1::ArrangeControls() {
    int height = 20;
    for (unsigned slot = 0; slot < 3; ++slot) {
        vcl::TEdit& edit = SlotEdit(slot);
        edit.SetLeft(10);
        edit.SetTop(static_cast<int>(slot) * (height + 10) + 10);
        edit.SetWidth(260);
        edit.SetHeight(height);
        // An edit may size itself to its font; the next rows follow it.
        height = edit.Height();
    }
    for (unsigned slot = 0; slot < 3; ++slot) {
        const vcl::TEdit& edit = SlotEdit(slot);
        vcl::TCheckBox& box = SlotLockBox(slot);
        box.SetLeft(edit.Left() + edit.Width() + 10);
        box.SetTop(edit.Top());
        box.SetWidth(50);
    }
    SetClientWidth(Edit1.Width() + CheckBox1.Width() + 25);

    const vcl::TEdit& lastSlot = SlotCount == 3 ? Edit3 : Edit2;
    Button2.SetTop(lastSlot.Top() + lastSlot.Height() + 10);
    Button2.SetWidth(80);
    Button2.SetHeight(25);
    Button2.SetLeft(Edit1.Left());

    Button5.SetLeft(Button2.Left() + Button2.Width() + 5);
    Button5.SetTop(Button2.Top());
    Button5.SetWidth(80);
    Button5.SetHeight(25);

    Button1.SetLeft(Button5.Left() + Button5.Width() + 5);
    Button1.SetTop(Button2.Top());
    Button1.SetWidth(ClientWidth() - Button2.Width() - Button5.Width() - 30);
    Button1.SetHeight(25);

    SetClientHeight(Button1.Top() + Button1.Height() + 10);

    const bool threeSlots = SlotCount == 3;
    Edit3.SetEnabled(threeSlots);
    Edit3.SetVisible(threeSlots);
    CheckBox3.SetEnabled(threeSlots);
    CheckBox3.SetVisible(threeSlots);
}
