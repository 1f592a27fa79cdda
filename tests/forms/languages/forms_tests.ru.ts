<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>TTestForm</name>
    <message>
        <source>Проверка</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Подсказка</translation>
    </message>
</context>
</TS>
