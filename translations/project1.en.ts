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
</context>
</TS>
