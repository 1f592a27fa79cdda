<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>TForm1</name>
    <message>
        <source>Тест Quill компонентов</source>
        <translation>Тест Quill компонентов</translation>
    </message>
    <message>
        <source>Вертикальный скроллинг</source>
        <translation>Вертикальный скроллинг</translation>
    </message>
    <message>
        <source>Горизонтальный скроллинг</source>
        <translation>Горизонтальный скроллинг</translation>
    </message>
</context>
</TS>
