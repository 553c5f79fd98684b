#pragma once

class HorizontalSliderWidget;

// Told of every change of a slider's value, also while it is dragged, and
// separately when a drag that changed it ends. Both do nothing by default.
class HorizontalSliderWidgetListener
{
public:
    virtual ~HorizontalSliderWidgetListener() = default;
    virtual void HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget* slider, int value);
    virtual void HorizontalSliderWidget_DoneDragValueChanged(HorizontalSliderWidget* slider, int value);
};
