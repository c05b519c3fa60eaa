<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AutomaticWrite</name>
    <message>
        <source>Waiting for this board to be unplugged from %1, then for the next one…</source>
        <translation>Warte, bis diese Platine von %1 getrennt wird, dann auf die nächste …</translation>
    </message>
    <message>
        <source>Waiting for a board on %1… (%2 is another port)</source>
        <translation>Warte auf eine Platine an %1 … (%2 ist ein anderer Port)</translation>
    </message>
    <message>
        <source>Waiting for a board on %1…</source>
        <translation>Warte auf eine Platine an %1 …</translation>
    </message>
    <message>
        <source>USB %1 (%2)</source>
        <translation>USB %1 (%2)</translation>
    </message>
    <message>
        <source>a device not on USB</source>
        <translation>ein Gerät, das nicht an USB hängt</translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation>USB %1</translation>
    </message>
    <message>
        <source>USB %1, serial %2</source>
        <translation>USB %1, Seriennummer %2</translation>
    </message>
    <message>
        <source>Not written: %1 holds %2, where the first board was %3. Unplug it, or write it with %4.</source>
        <translation>Nicht geschrieben: An %1 steckt %2, wo die erste Platine %3 war. Trennen Sie es, oder schreiben Sie es mit „%4“.</translation>
    </message>
</context>
<context>
    <name>BenchLogFile</name>
    <message>
        <source>Cannot open the bench log %1: %2</source>
        <translation>Das Prüfstandsprotokoll %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>The bench log %1 is not a file</source>
        <translation>Das Prüfstandsprotokoll %1 ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot read the bench log %1: %2</source>
        <translation>Das Prüfstandsprotokoll %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Only the first GiB of the bench log %1 is shown</source>
        <translation>Vom Prüfstandsprotokoll %1 wird nur das erste GiB gezeigt</translation>
    </message>
    <message>
        <source>Lines of the bench log %1 longer than 256 KiB passed over: %2</source>
        <translation>Zeilen des Prüfstandsprotokolls %1, die länger als 256 KiB sind, übergangen: %2</translation>
    </message>
</context>
<context>
    <name>BrokerFeed</name>
    <message>
        <source>The station file names no broker: the line&apos;s results cannot be shown.</source>
        <translation>Die Stationsdatei nennt keinen Broker: Die Ergebnisse der Linie können nicht gezeigt werden.</translation>
    </message>
    <message>
        <source>The line&apos;s broker cannot be reached.</source>
        <translation>Der Broker der Linie ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The line&apos;s broker refused the station&apos;s credentials.</source>
        <translation>Der Broker der Linie hat die Zugangsdaten der Station abgelehnt.</translation>
    </message>
    <message>
        <source>The line&apos;s broker&apos;s certificate is not signed by the station&apos;s CA.</source>
        <translation>Das Zertifikat des Brokers der Linie ist nicht von der CA der Station signiert.</translation>
    </message>
    <message>
        <source>The station&apos;s credentials file cannot be used: %1</source>
        <translation>Die Zugangsdatendatei der Station kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>The station file is refused: %1</source>
        <translation>Die Stationsdatei wird nicht verwendet: %1</translation>
    </message>
    <message>
        <source>The line&apos;s results are not kept on this PC: %1</source>
        <translation>Die Ergebnisse der Linie werden auf diesem PC nicht aufbewahrt: %1</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Write STM</source>
        <translation>Schreiben</translation>
    </message>
</context>
<context>
    <name>ConsoleCaptions</name>
    <message>
        <source>Write again</source>
        <translation>Erneut schreiben</translation>
    </message>
    <message>
        <source>Remove read protection…</source>
        <translation>Leseschutz aufheben…</translation>
    </message>
</context>
<context>
    <name>ConsoleLog</name>
    <message>
        <source>Command: %1
</source>
        <translation>Befehl: %1
</translation>
    </message>
    <message>
        <source>Firmware: %1
</source>
        <translation>Firmware: %1
</translation>
    </message>
    <message>
        <source>SHA-256: %1
</source>
        <translation>SHA-256: %1
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file is gone
</source>
        <translation>SHA-256: keine, die Datei ist nicht mehr da
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file cannot be read
</source>
        <translation>SHA-256: keine, die Datei kann nicht gelesen werden
</translation>
    </message>
    <message>
        <source>Result: none yet, %1 is still running
</source>
        <translation>Ergebnis: noch keines, %1 läuft noch
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>Ergebnis: %1
</translation>
    </message>
</context>
<context>
    <name>ConsoleText</name>
    <message>
        <source>%1 is running.</source>
        <translation>%1 läuft.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 ist abgestürzt.</translation>
    </message>
    <message>
        <source>%1 finished successfully.</source>
        <translation>%1 wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2.</source>
        <translation>%1 ist mit dem Exit-Status %2 gescheitert.</translation>
    </message>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[%n Byte der Ausgabe nicht angezeigt: es kam schneller, als das Fenster es aufnehmen konnte]</numerusform>
            <numerusform>[%n Bytes der Ausgabe nicht angezeigt: sie kamen schneller, als das Fenster sie aufnehmen konnte]</numerusform>
        </translation>
    </message>
    <message>
        <source>[The start of the output is left out: the window keeps only its latest lines]</source>
        <translation>[Der Anfang der Ausgabe fehlt: Das Fenster behält nur die letzten Zeilen]</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it?

Stopping a write midway leaves the chip partly written; write it again before you use it.</source>
        <translation>%1 läuft noch. Anhalten?

Wird ein Schreibvorgang mittendrin angehalten, ist der Chip nur teilweise beschrieben; schreiben Sie ihn erneut, bevor Sie ihn verwenden.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences in a row</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>ConsoleTitle</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>startet</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Copy log</source>
        <translation>Log kopieren</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Log speichern…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <source>Tool output</source>
        <translation>Ausgabe des Werkzeugs</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>Schreibfortschritt</translation>
    </message>
    <message>
        <source>Run record</source>
        <translation>Aufzeichnung des Laufs</translation>
    </message>
    <message>
        <source>Rate and time left</source>
        <translation>Rate und Restzeit</translation>
    </message>
    <message>
        <source>Runs of this console</source>
        <translation>Läufe dieser Konsole</translation>
    </message>
    <message>
        <source>Totals of this console</source>
        <translation>Summen dieser Konsole</translation>
    </message>
    <message>
        <source>Write the same file again, to the next board (Ctrl+R)</source>
        <translation>Dieselbe Datei erneut schreiben, auf die nächste Platine (Strg+R)</translation>
    </message>
    <message>
        <source>Lift the chip&apos;s read protection, which erases the whole chip</source>
        <translation>Den Leseschutz des Chips aufheben; dabei wird der ganze Chip gelöscht</translation>
    </message>
    <message>
        <source>Not recorded: %1</source>
        <translation>Nicht aufgezeichnet: %1</translation>
    </message>
    <message>
        <source>Not in the bench log: %1</source>
        <translation>Nicht im Prüfprotokoll: %1</translation>
    </message>
    <message>
        <source>Recorded in %1</source>
        <translation>Aufgezeichnet in %1</translation>
    </message>
    <message>
        <source>Firmware %1 (SHA-256 %2).</source>
        <translation>Firmware %1 (SHA-256 %2).</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>The console ended while %1 ran, and the write was cut: the board holds part of the image at most. Write it again from the main window.</source>
        <translation>Die Konsole wurde beendet, während %1 lief, und das Schreiben wurde abgebrochen: Die Platine enthält höchstens einen Teil des Abbilds. Schreiben Sie es im Hauptfenster erneut.</translation>
    </message>
    <message>
        <source>%1 has changed since the last run.

Last run wrote: SHA-256 %2
The file now: SHA-256 %3

Write the new file to the next board?</source>
        <translation>%1 hat sich seit dem letzten Lauf geändert.

Der letzte Lauf schrieb: SHA-256 %2
Die Datei jetzt: SHA-256 %3

Die neue Datei auf die nächste Platine schreiben?</translation>
    </message>
    <message>
        <source>Write the new file</source>
        <translation>Neue Datei schreiben</translation>
    </message>
    <message>
        <source>Remove the read protection of the chip on %1?

This erases the whole chip: all of its flash, whatever it holds. The firmware can be written again afterwards.

It runs:
%2</source>
        <translation>Den Leseschutz des Chips an %1 aufheben?

Das löscht den ganzen Chip: seinen gesamten Flash, was immer er enthält. Die Firmware kann danach erneut geschrieben werden.

Es wird ausgeführt:
%2</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Log speichern</translation>
    </message>
    <message>
        <source>Text files (*.log *.txt);;All files (*)</source>
        <translation>Textdateien (*.log *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Das Protokoll konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Write each board as it is plugged in</source>
        <translation>Jede Platine beim Einstecken beschreiben</translation>
    </message>
    <message>
        <source>Write the same file to each board plugged in on this port, with no reminder</source>
        <translation>Dieselbe Datei ohne Erinnerung auf jede Platine schreiben, die an diesem Port eingesteckt wird</translation>
    </message>
    <message>
        <source>Automatic write</source>
        <translation>Automatisches Schreiben</translation>
    </message>
    <message>
        <source>Copy the command, the firmware, the output and the result to the clipboard</source>
        <translation>Befehl, Firmware, Ausgabe und Ergebnis in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Save the command, the firmware, the output and the result as a text file</source>
        <translation>Befehl, Firmware, Ausgabe und Ergebnis als Textdatei speichern</translation>
    </message>
    <message>
        <source>The board was unplugged while %1 ran: it holds part of the image at most.</source>
        <translation>Die Platine wurde getrennt, während %1 lief: Sie enthält höchstens einen Teil des Abbilds.</translation>
    </message>
    <message>
        <source>A board is plugged in, and not written while this console asks a question.</source>
        <translation>Eine Platine ist eingesteckt, wird aber nicht beschrieben, solange diese Konsole eine Frage stellt.</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Not written: %1 has changed since the last run. Write again writes the new file.</source>
        <translation>Nicht geschrieben: %1 hat sich seit dem letzten Lauf geändert. „Erneut schreiben“ schreibt die neue Datei.</translation>
    </message>
    <message>
        <source>Result and hint</source>
        <translation>Ergebnis und Hinweis</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Ausgabe zeigen</translation>
    </message>
    <message>
        <source>Hide output</source>
        <translation>Ausgabe ausblenden</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>This console&apos;s relay has ended, so %1 is not possible here any more. Write the next board from the main window.</source>
        <translation>Der Hintergrundprozess dieser Konsole ist beendet, daher ist %1 hier nicht mehr möglich. Schreiben Sie die nächste Platine im Hauptfenster.</translation>
    </message>
    <message>
        <source>Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old and the new file. Press %3 to write it again.</source>
        <translation>Gescheitert: %1 hat sich geändert, während %2 sie schrieb, daher enthält die Platine eine unbekannte Mischung aus alter und neuer Datei. Drücken Sie %3, um sie erneut zu schreiben.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stop %1 (Escape)</source>
        <translation>%1 anhalten (Esc)</translation>
    </message>
    <message>
        <source>This console cannot be brought forward from the line view: %1.</source>
        <translation>Diese Konsole kann nicht aus der Linienansicht nach vorn geholt werden: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>Nicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>Serial number %1, written as SHA-256 %2.</source>
        <translation>Seriennummer %1, geschrieben als SHA-256 %2.</translation>
    </message>
</context>
<context>
    <name>DeliveryLine</name>
    <message>
        <source>Result sent to the line</source>
        <translation>Ergebnis an die Linie gesendet</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>a device, but not a terminal</source>
        <translation>ein Gerät, aber kein Terminal</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>(Version unbekannt)</translation>
    </message>
    <message>
        <source>The port %1 does not exist, and a %2 adapter is plugged in: brltty, the braille display service installed here, takes such adapters as soon as they are plugged in, and their port goes away. Remove brltty with the command below, unplug the adapter and plug it in again, then press %3.</source>
        <translation>Den Port %1 gibt es nicht, und ein %2-Adapter ist eingesteckt: brltty, der hier installierte Dienst für Braillezeilen, übernimmt solche Adapter, sobald sie eingesteckt werden, und ihr Port verschwindet. Entfernen Sie brltty mit dem Befehl unten, ziehen Sie den Adapter ab, stecken Sie ihn wieder ein und drücken Sie dann %3.</translation>
    </message>
    <message>
        <source>The port %1 does not exist. Check the adapter&apos;s USB cable, then pick the port again from the list in the main window and press %2 there.</source>
        <translation>Den Port %1 gibt es nicht. Prüfen Sie das USB-Kabel des Adapters, wählen Sie den Port dann erneut aus der Liste im Hauptfenster und drücken Sie dort %2.</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Pick the adapter&apos;s port from the list in the main window, then press %3 there.</source>
        <translation>%1 ist kein serieller Port, sondern %2. Wählen Sie den Port des Adapters aus der Liste im Hauptfenster und drücken Sie dort %3.</translation>
    </message>
    <message>
        <source>This user is in the group %2 that may open %1, but this login does not have the group yet: it was joined after logging in. Log out and in again (or restart), then press %3 in the main window.</source>
        <translation>Dieser Benutzer gehört zur Gruppe %2, die %1 öffnen darf, aber diese Anmeldung hat die Gruppe noch nicht: Sie wurde erst nach dem Anmelden beigetreten. Melden Sie sich ab und wieder an (oder starten Sie neu) und drücken Sie dann %3 im Hauptfenster.</translation>
    </message>
    <message>
        <source>This user may not open %1; it belongs to the group %2. Join that group with the command below, then log out and in again.</source>
        <translation>Dieser Benutzer darf %1 nicht öffnen; der Port gehört der Gruppe %2. Treten Sie der Gruppe mit dem Befehl unten bei, melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another Quellart console (pid %2): its write is still running. Wait for it to finish, or stop it in that console, then press %3.</source>
        <translation>Der Port %1 wird von einer anderen Quellart-Konsole benutzt (PID %2): Ihr Schreibvorgang läuft noch. Warten Sie, bis er fertig ist, oder halten Sie ihn in jener Konsole an, und drücken Sie dann %3.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program%2. Close it there, then press %3.</source>
        <translation>Der Port %1 wird von einem anderen Programm benutzt%2. Schließen Sie ihn dort und drücken Sie dann %3.</translation>
    </message>
    <message>
        <source>The port %1 could not be set up as a serial port. Check that it is the adapter&apos;s port, then press %2.</source>
        <translation>Der Port %1 ließ sich nicht als serieller Port einrichten. Prüfen Sie, ob es der Port des Adapters ist, und drücken Sie dann %2.</translation>
    </message>
    <message>
        <source>The chip does not answer, and ModemManager runs here: it probes a new ttyACM port as a modem and garbles the bootloader&apos;s start. Stop it with the command below, then press %1.</source>
        <translation>Der Chip antwortet nicht, und hier läuft ModemManager: Er prüft jeden neuen ttyACM-Port als Modem und stört so den Start des Bootloaders. Halten Sie ihn mit dem Befehl unten an und drücken Sie dann %1.</translation>
    </message>
    <message>
        <source>The chip does not answer. Check that BOOT0 is high so that the chip starts in its bootloader, that the adapter&apos;s RTS line drives the chip&apos;s reset, that TX and RX are crossed (adapter TX to chip RX), and that %1 is the adapter&apos;s port. Then press %2. Some adapters only manage a slower rate; the command below writes at 19200 baud.</source>
        <translation>Der Chip antwortet nicht. Prüfen Sie, ob BOOT0 auf High liegt, damit der Chip in seinem Bootloader startet, ob die RTS-Leitung des Adapters den Reset des Chips steuert, ob TX und RX gekreuzt sind (TX des Adapters an RX des Chips) und ob %1 der Port des Adapters ist. Drücken Sie dann %2. Manche Adapter schaffen nur eine niedrigere Rate; der Befehl unten schreibt mit 19200 Baud.</translation>
    </message>
    <message>
        <source>No firmware file was chosen. Choose one with %1 in the main window, then press %2 there.</source>
        <translation>Es wurde keine Firmware-Datei gewählt. Wählen Sie eine mit %1 im Hauptfenster und drücken Sie dort %2.</translation>
    </message>
    <message>
        <source>No serial port was chosen. Click into the port box in the main window and pick the adapter&apos;s port from the list, then press %1 there.</source>
        <translation>Es wurde kein serieller Port gewählt. Klicken Sie im Hauptfenster in das Port-Feld, wählen Sie den Port des Adapters aus der Liste und drücken Sie dort %1.</translation>
    </message>
    <message>
        <source>This user may not read the firmware file %1. Make it readable, or choose a copy with %2 in the main window, then press %3 there.</source>
        <translation>Dieser Benutzer darf die Firmware-Datei %1 nicht lesen. Machen Sie sie lesbar oder wählen Sie mit %2 im Hauptfenster eine Kopie, und drücken Sie dort %3.</translation>
    </message>
    <message>
        <source>The firmware file %1 does not exist. Choose it again with %2 in the main window, then press %3 there.</source>
        <translation>Die Firmware-Datei %1 gibt es nicht. Wählen Sie sie mit %2 im Hauptfenster erneut und drücken Sie dort %3.</translation>
    </message>
    <message>
        <source>The chip answers with the device ID %1, which stm32flash %2, the version installed here, does not know: the chip is newer than this stm32flash. Install a later stm32flash that lists this ID, then press %3.</source>
        <translation>Der Chip antwortet mit der Geräte-ID %1, die stm32flash %2, die hier installierte Version, nicht kennt: Der Chip ist neuer als dieses stm32flash. Installieren Sie ein neueres stm32flash, das diese ID kennt, und drücken Sie dann %3.</translation>
    </message>
    <message>
        <source>The chip refused to erase its flash, as a read-protected chip does. Press %1 to lift the protection with the command below; this erases the whole chip. Then press %2.</source>
        <translation>Der Chip hat das Löschen seines Flash verweigert, wie es ein lesegeschützter Chip tut. Drücken Sie %1, um den Schutz mit dem Befehl unten aufzuheben; das löscht den ganzen Chip. Drücken Sie dann %2.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>The chip stopped answering as it should in the middle of the write, at %1: a loose cable or wire, or %2 using the port at the same time. Check the wires and close %2, then press %3. The chip holds part of the firmware until then.</source>
        <translation>Der Chip antwortete mitten im Schreiben, bei %1, nicht mehr wie erwartet: ein lockeres Kabel oder ein loser Draht, oder %2 benutzt den Port zur selben Zeit. Prüfen Sie die Verbindungen und schließen Sie %2, drücken Sie dann %3. Bis dahin enthält der Chip nur einen Teil der Firmware.</translation>
    </message>
    <message>
        <source>The chip refused the first write, as a write-protected chip does. Lift the write protection with the command below, then press %1.</source>
        <translation>Der Chip hat den ersten Schreibvorgang verweigert, wie es ein schreibgeschützter Chip tut. Heben Sie den Schreibschutz mit dem Befehl unten auf und drücken Sie dann %1.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it finished, so the chip may hold only part of the firmware. Press %1 to write it again.</source>
        <translation>stm32flash wurde angehalten, bevor es fertig war; der Chip enthält womöglich nur einen Teil der Firmware. Drücken Sie %1, um sie erneut zu schreiben.</translation>
    </message>
    <message>
        <source>The read protection is lifted and the chip is erased. Press %1 to write the firmware.</source>
        <translation>Der Leseschutz ist aufgehoben und der Chip gelöscht. Drücken Sie %1, um die Firmware zu schreiben.</translation>
    </message>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>Gescheitert: Das Abbild hat %1 Bytes, der Flash des Chips fasst aber nur %2 Bytes. Das letzte %n Byte wurde nicht geschrieben.</numerusform>
            <numerusform>Gescheitert: Das Abbild hat %1 Bytes, der Flash des Chips fasst aber nur %2 Bytes. Die letzten %n Bytes wurden nicht geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check that the firmware was built for this chip.</source>
        <translation>Prüfen Sie, ob die Firmware für diesen Chip gebaut wurde.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it printed nothing.</source>
        <translation>Gescheitert: stm32flash endete mit Exit-Status 0, hat aber nichts ausgegeben.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: &quot;%1&quot;</source>
        <translation>Gescheitert: stm32flash endete mit Exit-Status 0, hat aber keinen abgeschlossenen Schreibvorgang gemeldet. Zuletzt meldete es: „%1“</translation>
    </message>
    <message>
        <source>The chip may be erased, or hold only part of the firmware. Check the firmware file, then press %1 again.</source>
        <translation>Der Chip ist womöglich gelöscht oder enthält nur einen Teil der Firmware. Prüfen Sie die Firmware-Datei und drücken Sie dann erneut %1.</translation>
    </message>
    <message>
        <source>This user may not open %1, and no group may: it belongs to %2, and its group %3 has no rights on it. A udev rule gives the group %4 the port: the command below writes the line %5 into %6 and applies it. If this user is not in the group %4 yet, join it (sudo usermod -aG %4 $USER) and log out and in again. Then press %7.</source>
        <translation>Dieser Benutzer darf %1 nicht öffnen, und keine Gruppe darf es: Der Port gehört %2, und seine Gruppe %3 hat keine Rechte daran. Eine udev-Regel gibt der Gruppe %4 den Port: Der Befehl unten schreibt die Zeile %5 in %6 und wendet sie an. Ist dieser Benutzer noch nicht in der Gruppe %4, treten Sie ihr bei (sudo usermod -aG %4 $USER) und melden Sie sich ab und wieder an. Drücken Sie dann %7.</translation>
    </message>
    <message>
        <source>Stopped: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes.</source>
        <translation>Angehalten: Das Abbild hat %1 Bytes, der Flash des Chips fasst aber nur %2 Bytes.</translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash wurde nach dem Löschen beim Schreiben angehalten: Der Chip enthält das erste %n Byte des Abbilds.</numerusform>
            <numerusform>stm32flash wurde nach dem Löschen beim Schreiben angehalten: Der Chip enthält die ersten %n Bytes des Abbilds.</numerusform>
        </translation>
    </message>
    <message>
        <source>stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be erased.</source>
        <translation>stm32flash wurde angehalten, als es schon begonnen hatte, den Chip zu löschen, noch bevor es ein Byte schrieb: Der Chip ist womöglich gelöscht.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it erased or wrote anything: the chip is as it was.</source>
        <translation>stm32flash wurde angehalten, bevor es etwas löschte oder schrieb: Der Chip ist unverändert.</translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message>
        <source>Chip %1, device ID %2.</source>
        <translation>Chip %1, Geräte-ID %2.</translation>
    </message>
    <message>
        <source>Chip with device ID %1.</source>
        <translation>Chip mit Geräte-ID %1.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written and verified</source>
        <translation>%1 von %2 Bytes geschrieben und geprüft</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written</source>
        <translation>%1 von %2 Bytes geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>%n Byte geschrieben und geprüft</numerusform>
            <numerusform>%n Bytes geschrieben und geprüft</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>%n Byte geschrieben</numerusform>
            <numerusform>%n Bytes geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2, %3.</source>
        <translation>%1 in %2, %3.</translation>
    </message>
    <message>
        <source>%1 in %2.</source>
        <translation>%1 in %2.</translation>
    </message>
    <message>
        <source>Stopped at address %1 (%2%) after %3: %4.</source>
        <translation>Angehalten bei Adresse %1 (%2 %) nach %3: %4.</translation>
    </message>
    <message>
        <source>Stopped after %1, before any write was reported.</source>
        <translation>Angehalten nach %1, bevor ein Schreibvorgang gemeldet wurde.</translation>
    </message>
    <message>
        <source>Ended after %1.</source>
        <translation>Beendet nach %1.</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>Failures of the chosen cause</source>
        <translation>Fehlschläge der gewählten Ursache</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Begonnen</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failures of the cause %1</source>
        <translation>Fehlschläge der Ursache %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This shift</source>
        <translation>Diese Schicht</translation>
    </message>
    <message>
        <source>Chosen range</source>
        <translation>Gewählter Zeitraum</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>All firmware</source>
        <translation>Alle Firmware</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>All stations</source>
        <translation>Alle Stationen</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>F&amp;irmware:</source>
        <translation>F&amp;irmware:</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>&amp;Station:</translation>
    </message>
    <message>
        <source>%1 (SHA-256 %2…)</source>
        <translation>%1 (SHA-256 %2…)</translation>
    </message>
</context>
<context>
    <name>FirmwareDrop</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 gibt es nicht.</translation>
    </message>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>%n Element wurde abgelegt. Legen Sie immer genau eine Firmware-Datei (.bin) ab.</numerusform>
            <numerusform>%n Elemente wurden abgelegt. Legen Sie immer genau eine Firmware-Datei (.bin) ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.</source>
        <translation>%1 ist keine Datei auf diesem Computer. Legen Sie eine Firmware-Datei (.bin) aus einem Ordner ab.</translation>
    </message>
    <message>
        <source>The name of %1 is not UTF-8 text, so it cannot be handed to stm32flash. Rename the file and drop it again.</source>
        <translation>Der Name von %1 ist kein UTF-8-Text und kann daher nicht an stm32flash übergeben werden. Benennen Sie die Datei um und legen Sie sie erneut ab.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop one firmware file (.bin) from it.</source>
        <translation>%1 ist ein Ordner. Legen Sie eine Firmware-Datei (.bin) daraus ab.</translation>
    </message>
    <message>
        <source>%1 is not a .bin file. Only firmware images ending in .bin are written.</source>
        <translation>%1 ist keine .bin-Datei. Geschrieben werden nur Firmware-Abbilder mit der Endung .bin.</translation>
    </message>
</context>
<context>
    <name>HourChart</name>
    <message>
        <source>Boards per hour</source>
        <translation>Platinen pro Stunde</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Geschrieben</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Platinen</translation>
    </message>
</context>
<context>
    <name>LineWindow</name>
    <message>
        <source>Quellart Line</source>
        <translation>Quellart Line</translation>
    </message>
    <message>
        <source>Start consoles &amp;minimised</source>
        <translation>Konsolen &amp;minimiert starten</translation>
    </message>
    <message>
        <source>Start consoles minimised</source>
        <translation>Konsolen minimiert starten</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Boards per &amp;hour</source>
        <translation>&amp;Platinen pro Stunde</translation>
    </message>
    <message>
        <source>&amp;Causes of failure</source>
        <translation>&amp;Fehlerursachen</translation>
    </message>
    <message>
        <source>Save chart as P&amp;NG…</source>
        <translation>Diagramm als P&amp;NG speichern…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>Diagramm als S&amp;VG speichern…</translation>
    </message>
    <message>
        <source>Save &amp;runs as CSV…</source>
        <translation>Läufe als CSV spei&amp;chern…</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>%1 ließ sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Save the chart as PNG</source>
        <translation>Diagramm als PNG speichern</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Save the chart as SVG</source>
        <translation>Diagramm als SVG speichern</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <source>Save the runs as CSV</source>
        <translation>Läufe als CSV speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>LocalPorts</name>
    <message>
        <source>This station&apos;s ports cannot be followed: %1</source>
        <translation>Die Ports dieser Station können nicht verfolgt werden: %1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Once the programming is ready, please powercycle the unit</source>
        <translation>Sobald die Programmierung bereit ist, schalten Sie das Gerät bitte aus und wieder ein</translation>
    </message>
    <message>
        <source>No info is shown!</source>
        <translation>Es werden keine Informationen angezeigt!</translation>
    </message>
    <message>
        <source>Open file was cancelled</source>
        <translation>Das Öffnen der Datei wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH.</source>
        <translation>%1 konnte nicht gestartet werden: Es wurde nicht im PATH gefunden.</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH, nor in:</source>
        <translation>%1 konnte nicht gestartet werden: Es wurde weder im PATH gefunden noch in:</translation>
    </message>
    <message>
        <source>Install it with:</source>
        <translation>Installieren Sie es mit:</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and report success. Choose the right file with %2.</source>
        <translation>Die Firmware-Datei %1 ist leer. Es wurde nichts geschrieben: stm32flash würde den Chip löschen und Erfolg melden. Wählen Sie die richtige Datei mit %2.</translation>
    </message>
    <message>
        <source>The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would take it for an empty image and erase the chip, or wait for ever. Choose a firmware file with %3.</source>
        <translation>Der Firmware-Pfad %1 führt nicht zu einer Datei, dort ist %2. Es wurde nichts geschrieben: stm32flash würde es für ein leeres Abbild halten und den Chip löschen oder ewig warten. Wählen Sie eine Firmware-Datei mit %3.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The firmware file %1 is larger than the flash of any chip, even written out as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file with %3.</source>
        <translation>Die Firmware-Datei %1 ist größer als der Flash-Speicher jedes Chips, selbst als Intel HEX ausgeschrieben (höchstens %2 MiB). Es wurde nichts geschrieben. Wählen Sie die richtige Datei mit %3.</translation>
    </message>
    <message>
        <source>Nothing was written: this station writes only its released firmware, %1, and %2 is another file, or its bytes have changed since the release.</source>
        <translation>Nichts wurde geschrieben: Diese Station schreibt nur ihre freigegebene Firmware, %1, und %2 ist eine andere Datei, oder ihre Bytes haben sich seit der Freigabe geändert.</translation>
    </message>
</context>
<context>
    <name>OpenConsoles</name>
    <message>
        <source>is not a folder</source>
        <translation>ist kein Ordner</translation>
    </message>
    <message>
        <source>belongs to user %1</source>
        <translation>gehört dem Benutzer %1</translation>
    </message>
    <message>
        <source>can be written by other users</source>
        <translation>ist für andere Benutzer beschreibbar</translation>
    </message>
    <message>
        <source>is a link</source>
        <translation>ist ein Link</translation>
    </message>
    <message>
        <source>Consoles are not placed apart: %1 %2.</source>
        <translation>Konsolen werden nicht getrennt platziert: %1 %2.</translation>
    </message>
</context>
<context>
    <name>ParetoChart</name>
    <message>
        <source>Failures</source>
        <translation>Fehlschläge</translation>
    </message>
    <message>
        <source>Causes of failure</source>
        <translation>Fehlerursachen</translation>
    </message>
    <message>
        <source>Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts</source>
        <translation>Einen Balken anklicken, oder mit Links und Rechts zu ihm gehen und Eingabe drücken, um die Fehlschläge aufzulisten, die er zählt</translation>
    </message>
    <message>
        <source>Cumulative %</source>
        <translation>Kumuliert %</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Ursache</translation>
    </message>
</context>
<context>
    <name>PathKind</name>
    <message>
        <source>a regular file</source>
        <translation>eine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
</context>
<context>
    <name>PortFacts</name>
    <message>
        <source>a program</source>
        <translation>ein Programm</translation>
    </message>
</context>
<context>
    <name>PortsTable</name>
    <message>
        <source>Ports of the line</source>
        <translation>Ports der Linie</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Show console</source>
        <translation>Konsole zeigen</translation>
    </message>
    <message>
        <source>Show the console of %1 on %2</source>
        <translation>Die Konsole von %1 an %2 zeigen</translation>
    </message>
    <message>
        <source>station offline</source>
        <translation>Station offline</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>bereit</translation>
    </message>
    <message>
        <source>writing %1 %</source>
        <translation>schreibt %1 %</translation>
    </message>
</context>
<context>
    <name>RaiseListener</name>
    <message>
        <source>%1 is not a socket of this user&apos;s alone</source>
        <translation>%1 ist kein Socket, der allein diesem Benutzer gehört</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>This run has no record</source>
        <translation>Dieser Lauf hat kein Protokoll</translation>
    </message>
    <message>
        <source>Cannot open the record %1: %2</source>
        <translation>Das Protokoll %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>The record %1 is not a file</source>
        <translation>Das Protokoll %1 ist keine Datei</translation>
    </message>
    <message>
        <source>Only the first 4 MiB of the record %1 are shown</source>
        <translation>Vom Protokoll %1 werden nur die ersten 4 MiB gezeigt</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>Activate a failure to read its record here.</source>
        <translation>Einen Fehlschlag aktivieren, um hier sein Protokoll zu lesen.</translation>
    </message>
    <message>
        <source>Record of the chosen failure</source>
        <translation>Protokoll des gewählten Fehlschlags</translation>
    </message>
    <message>
        <source>The record of this run is on the PC of station %1: %2</source>
        <translation>Das Protokoll dieses Laufs liegt auf dem PC der Station %1: %2</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>written, not verified</source>
        <translation>geschrieben, nicht geprüft</translation>
    </message>
    <message>
        <source>read protection removed</source>
        <translation>Ausleseschutz entfernt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>abgebrochen</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>✓ read protection removed</source>
        <translation>✓ Leseschutz aufgehoben</translation>
    </message>
    <message>
        <source>✗ read protection not removed</source>
        <translation>✗ Leseschutz nicht aufgehoben</translation>
    </message>
    <message>
        <source>✓ written</source>
        <translation>✓ geschrieben</translation>
    </message>
    <message>
        <source>✗ failed</source>
        <translation>✗ gescheitert</translation>
    </message>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>%n Platine geschrieben</numerusform>
            <numerusform>%n Platinen geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n noch nicht (Lauf %1)</numerusform>
            <numerusform>%n noch nicht (Läufe %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>boards written, boards not yet</comment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 failed</source>
        <translation>
            <numerusform>%n Lauf, %1 gescheitert</numerusform>
            <numerusform>%n Läufe, %1 gescheitert</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>boards, then runs</comment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ScanDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Barcode der Platine scannen</translation>
    </message>
    <message>
        <source>Serial number of the board to write</source>
        <translation>Seriennummer der zu schreibenden Platine</translation>
    </message>
    <message>
        <source>Write the board with this serial number</source>
        <translation>Die Platine mit dieser Seriennummer schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel the write</source>
        <translation>Das Schreiben abbrechen</translation>
    </message>
</context>
<context>
    <name>ScanField</name>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Serial number of the next board</source>
        <translation>Seriennummer der nächsten Platine</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Barcode der Platine scannen</translation>
    </message>
    <message>
        <source>Serial number note</source>
        <translation>Hinweis zur Seriennummer</translation>
    </message>
    <message>
        <source>Refused: %1 is not a serial number of this station: %2.</source>
        <translation>Abgelehnt: %1 ist keine Seriennummer dieser Station: %2.</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>Abgelehnt: %1.</translation>
    </message>
    <message>
        <source>Scanned: %1.</source>
        <translation>Gescannt: %1.</translation>
    </message>
    <message>
        <source>Typed: %1. Press %2 to write this board.</source>
        <translation>Eingetippt: %1. Drücken Sie „%2“, um diese Platine zu schreiben.</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode first: this station writes each board with the number it gives.</source>
        <translation>Scannen Sie zuerst den Barcode der Platine: Diese Station schreibt jede Platine mit der Nummer, die er angibt.</translation>
    </message>
    <message>
        <source>Writing the board with serial number %1.</source>
        <translation>Die Platine wird mit der Seriennummer %1 geschrieben.</translation>
    </message>
</context>
<context>
    <name>SerialPortDetails</name>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>USB VID:PID</source>
        <translation>USB VID:PID</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>%1 — %2 at USB %3</source>
        <translation>%1 — %2 an USB %3</translation>
    </message>
    <message>
        <source>%1 — USB %2</source>
        <translation>%1 — USB %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>StationLink</name>
    <message>
        <source>The station file is not used, and no result is sent to the line: %1</source>
        <translation>Die Stationsdatei wird nicht verwendet, und kein Ergebnis wird an die Linie gesendet: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Show me the progress in a window</source>
        <translation>Fortschritt im Fenster zeigen</translation>
    </message>
    <message>
        <source>Quellart</source>
        <comment>the product&apos;s name, as the title of a narrow window</comment>
        <translation>Quellart</translation>
    </message>
    <message>
        <source>Quellart by Maraveth</source>
        <translation>Quellart von Maraveth</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Serieller Port</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Firmware-Datei</translation>
    </message>
    <message>
        <source>%1 — new</source>
        <translation>%1 — neu</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 B/s</source>
        <translation>%1 B/s</translation>
    </message>
    <message>
        <source>%1 KiB/s</source>
        <translation>%1 KiB/s</translation>
    </message>
    <message>
        <source>%1 %/s</source>
        <translation>%1 %/s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, noch %2</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
</context>
<context>
    <name>ToolParams</name>
    <message>
        <source>Select Comport</source>
        <translation>Port wählen</translation>
    </message>
</context>
<context>
    <name>TotalsBar</name>
    <message>
        <source>Written: %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Yield: %1 %</source>
        <translation>Ausbeute: %1 %</translation>
    </message>
    <message>
        <source>Yield: none yet</source>
        <translation>Ausbeute: noch keine</translation>
    </message>
    <message>
        <source>Read protection removed: %1</source>
        <translation>Ausleseschutz entfernt: %1</translation>
    </message>
</context>
<context>
    <name>VerdictPanel</name>
    <message>
        <source>Written and verified</source>
        <translation>Geschrieben und geprüft</translation>
    </message>
    <message>
        <source>Written, not verified</source>
        <translation>Geschrieben, nicht geprüft</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Schreiben gescheitert</translation>
    </message>
    <message>
        <source>Read protection removed</source>
        <translation>Leseschutz aufgehoben</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Schreibt</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Result icon</source>
        <translation>Ergebnissymbol</translation>
    </message>
    <message>
        <source>Result details</source>
        <translation>Einzelheiten zum Ergebnis</translation>
    </message>
    <message>
        <source>Command to run</source>
        <translation>Auszuführender Befehl</translation>
    </message>
    <message>
        <source>Copy command</source>
        <translation>Befehl kopieren</translation>
    </message>
    <message>
        <source>Copy the command to the clipboard</source>
        <translation>Den Befehl in die Zwischenablage kopieren</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>broker unreachable</source>
        <translation>Broker nicht erreichbar</translation>
    </message>
    <message>
        <source>the broker refused the station&apos;s credentials</source>
        <translation>der Broker hat die Zugangsdaten der Station abgelehnt</translation>
    </message>
    <message>
        <source>the broker&apos;s certificate is not signed by the station&apos;s CA</source>
        <translation>das Zertifikat des Brokers ist nicht von der CA der Station signiert</translation>
    </message>
    <message>
        <source>the station&apos;s credentials file cannot be used</source>
        <translation>die Zugangsdatendatei der Station ist nicht verwendbar</translation>
    </message>
    <message>
        <source>sending to the broker</source>
        <translation>wird an den Broker gesendet</translation>
    </message>
    <message>
        <source>connecting to the broker</source>
        <translation>Verbindung zum Broker wird aufgebaut</translation>
    </message>
    <message>
        <source>Sent to the line.</source>
        <translation>An die Linie gesendet.</translation>
    </message>
    <message>
        <source>Not sent to the line: %1</source>
        <translation>Nicht an die Linie gesendet: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1</source>
        <translation>Wartet auf das Senden an die Linie: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1 since %2</source>
        <translation>Wartet auf das Senden an die Linie: %1 seit %2</translation>
    </message>
    <message>
        <source>The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no longer kept for the line.</source>
        <translation>Die Ergebnisse, die auf die Linie warten, belegen %1 MB der erlaubten %2 MB; darüber hinaus werden keine Ergebnisse mehr für die Linie aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>console::RunHistoryModel</name>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Ended at</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>Dauer</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The line view: boards written and failed, and why.</source>
        <translation>Die Linienansicht: geschriebene und fehlgeschlagene Platinen, und warum.</translation>
    </message>
    <message>
        <source>Read the bench log FILE instead of this station&apos;s own.</source>
        <translation>Das Prüfstandsprotokoll FILE statt des eigenen dieser Station lesen.</translation>
    </message>
    <message>
        <source>No console is open for %1 on this PC.</source>
        <translation>Auf diesem PC ist keine Konsole für %1 offen.</translation>
    </message>
</context>
</TS>
