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
<context>
    <name>TTIPropertyGrid</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>Выбрать цвет</translation>
    </message>
    <message>
        <source>Open the editor</source>
        <translation>Открыть редактор</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Изображения (%1)</translation>
    </message>
</context>
</TS>
