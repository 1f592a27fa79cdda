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
    <message>
        <source>%1 takes a whole number from %2 to %3</source>
        <translation>%1 принимает целое число от %2 до %3</translation>
    </message>
    <message>
        <source>%1 takes True or False</source>
        <translation>%1 принимает True или False</translation>
    </message>
    <message>
        <source>%1 takes one of %2</source>
        <translation>%1 принимает одно из значений: %2</translation>
    </message>
    <message>
        <source>%1 takes some of %2 in brackets, such as [%3]</source>
        <translation>%1 принимает набор из %2 в квадратных скобках, например [%3]</translation>
    </message>
    <message>
        <source>%1 takes a colour name such as clRed, or a number such as 0x0000FF</source>
        <translation>%1 принимает имя цвета, например clRed, или число, например 0x0000FF</translation>
    </message>
    <message>
        <source>%1 takes one of the handlers %2</source>
        <translation>%1 принимает один из обработчиков: %2</translation>
    </message>
    <message>
        <source>%1 takes an image file</source>
        <translation>%1 принимает файл изображения</translation>
    </message>
    <message>
        <source>%1 cannot be set here</source>
        <translation>%1 нельзя изменить здесь</translation>
    </message>
    <message>
        <source>%1 stays as it was: %2</source>
        <translation>%1 не изменено: %2</translation>
    </message>
    <message>
        <source>%1 takes an image file; %2 cannot be read as one</source>
        <translation>%1 принимает файл изображения; %2 не читается как изображение</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить к значению по умолчанию</translation>
    </message>
    <message>
        <source>Find a property</source>
        <translation>Найти свойство</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Свойства %1</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>жирный</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>курсив</translation>
    </message>
    <message>
        <source>underline</source>
        <translation>подчёркнутый</translation>
    </message>
    <message>
        <source>strikeout</source>
        <translation>зачёркнутый</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… и ещё %1</translation>
    </message>
</context>
</TS>
