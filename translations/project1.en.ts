<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TForm1</name>
    <message>
        <source>Тест Quill компонентов</source>
        <translation>Test of Quill components</translation>
    </message>
    <message>
        <source>Вертикальный скроллинг</source>
        <translation>Vertical scrolling</translation>
    </message>
    <message>
        <source>Горизонтальный скроллинг</source>
        <translation>Horizontal scrolling</translation>
    </message>
</context>
<context>
    <name>TTIPropertyGrid</name>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <source>Open the editor</source>
        <translation>Open the editor</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to %3</source>
        <translation>%1 takes a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>%1 takes True or False</source>
        <translation>%1 takes True or False</translation>
    </message>
    <message>
        <source>%1 takes one of %2</source>
        <translation>%1 takes one of %2</translation>
    </message>
    <message>
        <source>%1 takes some of %2 in brackets, such as [%3]</source>
        <translation>%1 takes some of %2 in brackets, such as [%3]</translation>
    </message>
    <message>
        <source>%1 takes a colour name such as clRed, or a number such as 0x0000FF</source>
        <translation>%1 takes a colour name such as clRed, or a number such as 0x0000FF</translation>
    </message>
    <message>
        <source>%1 takes one of the handlers %2</source>
        <translation>%1 takes one of the handlers %2</translation>
    </message>
    <message>
        <source>%1 takes an image file</source>
        <translation>%1 takes an image file</translation>
    </message>
    <message>
        <source>%1 cannot be set here</source>
        <translation>%1 cannot be set here</translation>
    </message>
    <message>
        <source>%1 stays as it was: %2</source>
        <translation>%1 stays as it was: %2</translation>
    </message>
    <message>
        <source>%1 takes an image file; %2 cannot be read as one</source>
        <translation>%1 takes an image file; %2 cannot be read as one</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Reset to default</translation>
    </message>
    <message>
        <source>Find a property</source>
        <translation>Find a property</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Properties of %1</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>italic</translation>
    </message>
    <message>
        <source>underline</source>
        <translation>underline</translation>
    </message>
    <message>
        <source>strikeout</source>
        <translation>strikeout</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… and %1 more</translation>
    </message>
</context>
</TS>
