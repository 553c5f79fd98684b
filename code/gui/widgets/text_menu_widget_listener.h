#pragma once

// Told the id of the clicked line of a text menu (not which menu).
class TextMenuWidgetListener
{
public:
    virtual ~TextMenuWidgetListener() = default;
    virtual void TextMenuWidget_Activated(int id) = 0;
};
