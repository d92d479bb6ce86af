#pragma once

class EditorPropertyRow;
class GUItheme;
class Property;

// Makes the property panel's rows: the kind of row for each property, chosen by the property's exact class, and
// below a group's row the rows of its members.
class EditorRowFactory {
public:
    static EditorPropertyRow* make(Property& property, GUItheme& theme);

private:
    static EditorPropertyRow* makeRow(Property& property, GUItheme& theme);
};
