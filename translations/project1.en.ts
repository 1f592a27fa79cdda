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
</TS>
