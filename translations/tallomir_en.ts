<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ListSummary</name>
    <message numerus="yes">
        <source>%1 files</source>
        <translation>
            <numerusform>%1 file</numerusform>
            <numerusform>%1 files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListRepair</name>
    <message numerus="yes">
        <source>Changed the folder of %Ln entries;</source>
        <translation>
            <numerusform>Changed the folder of %Ln entry;</numerusform>
            <numerusform>Changed the folder of %Ln entries;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them now exist.</source>
        <translation>
            <numerusform>%Ln of them now exists.</numerusform>
            <numerusform>%Ln of them now exist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Found %L1 of %Ln missing files</source>
        <translation>
            <numerusform>Found %L1 of %Ln missing file</numerusform>
            <numerusform>Found %L1 of %Ln missing files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln are still missing</source>
        <translation>
            <numerusform>; %Ln is still missing</numerusform>
            <numerusform>; %Ln are still missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %Ln of them has several candidates</source>
        <translation>
            <numerusform>, %Ln of them has several candidates</numerusform>
            <numerusform>, %Ln of them have several candidates</numerusform>
        </translation>
    </message>
</context>
</TS>
