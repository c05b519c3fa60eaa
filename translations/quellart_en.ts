<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConsoleText</name>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[%n byte of output not shown: it came faster than the window could take it]</numerusform>
            <numerusform>[%n bytes of output not shown: they came faster than the window could take them]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n byte was not written.</numerusform>
            <numerusform>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n byte.</numerusform>
            <numerusform>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>%n byte written and verified</numerusform>
            <numerusform>%n bytes written and verified</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>%n byte written</numerusform>
            <numerusform>%n bytes written</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FirmwareDrop</name>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>%n item was dropped. Drop one firmware file (.bin) at a time.</numerusform>
            <numerusform>%n items were dropped. Drop one firmware file (.bin) at a time.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>%n board written</numerusform>
            <numerusform>%n boards written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n not yet (run %1)</numerusform>
            <numerusform>%n not yet (runs %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 failed</source>
        <translation>
            <numerusform>%n run, %1 failed</numerusform>
            <numerusform>%n runs, %1 failed</numerusform>
        </translation>
    </message>
</context>
</TS>
