<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AutomaticWrite</name>
    <message>
        <source>Waiting for this board to be unplugged from %1, then for the next one…</source>
        <translation>Ожидание отключения этой платы от %1, затем — следующей…</translation>
    </message>
    <message>
        <source>Waiting for a board on %1… (%2 is another port)</source>
        <translation>Ожидание платы на %1… (%2 — другой порт)</translation>
    </message>
    <message>
        <source>Waiting for a board on %1…</source>
        <translation>Ожидание платы на %1…</translation>
    </message>
    <message>
        <source>USB %1 (%2)</source>
        <translation>USB %1 (%2)</translation>
    </message>
    <message>
        <source>a device not on USB</source>
        <translation>устройство не на USB</translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation>USB %1</translation>
    </message>
    <message>
        <source>USB %1, serial %2</source>
        <translation>USB %1, серийный номер %2</translation>
    </message>
    <message>
        <source>Not written: %1 holds %2, where the first board was %3. Unplug it, or write it with %4.</source>
        <translation>Не записано: на %1 подключено %2, а первая плата была %3. Отключите его или запишите кнопкой «%4».</translation>
    </message>
</context>
<context>
    <name>BenchLogFile</name>
    <message>
        <source>Cannot open the bench log %1: %2</source>
        <translation>Не удаётся открыть журнал стенда %1: %2</translation>
    </message>
    <message>
        <source>The bench log %1 is not a file</source>
        <translation>Журнал стенда %1 не является файлом</translation>
    </message>
    <message>
        <source>Cannot read the bench log %1: %2</source>
        <translation>Не удаётся прочитать журнал стенда %1: %2</translation>
    </message>
    <message>
        <source>Only the first GiB of the bench log %1 is shown</source>
        <translation>Показан только первый ГиБ журнала стенда %1</translation>
    </message>
    <message>
        <source>Lines of the bench log %1 longer than 256 KiB passed over: %2</source>
        <translation>Пропущено строк журнала стенда %1 длиннее 256 КиБ: %2</translation>
    </message>
</context>
<context>
    <name>BrokerFeed</name>
    <message>
        <source>The station file names no broker: the line&apos;s results cannot be shown.</source>
        <translation>В файле станции не указан брокер: результаты линии показать нельзя.</translation>
    </message>
    <message>
        <source>The line&apos;s broker cannot be reached.</source>
        <translation>Брокер линии недоступен.</translation>
    </message>
    <message>
        <source>The line&apos;s broker refused the station&apos;s credentials.</source>
        <translation>Брокер линии отклонил учётные данные станции.</translation>
    </message>
    <message>
        <source>The line&apos;s broker&apos;s certificate is not signed by the station&apos;s CA.</source>
        <translation>Сертификат брокера линии не подписан ЦС станции.</translation>
    </message>
    <message>
        <source>The station&apos;s credentials file cannot be used: %1</source>
        <translation>Файл учётных данных станции нельзя использовать: %1</translation>
    </message>
    <message>
        <source>The station file is refused: %1</source>
        <translation>Файл станции не используется: %1</translation>
    </message>
    <message>
        <source>The line&apos;s results are not kept on this PC: %1</source>
        <translation>Результаты линии не сохраняются на этом ПК: %1</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Select File</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>Write STM</source>
        <translation>Записать</translation>
    </message>
</context>
<context>
    <name>ConsoleCaptions</name>
    <message>
        <source>Write again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Remove read protection…</source>
        <translation>Снять защиту от чтения…</translation>
    </message>
</context>
<context>
    <name>ConsoleLog</name>
    <message>
        <source>Command: %1
</source>
        <translation>Команда: %1
</translation>
    </message>
    <message>
        <source>Firmware: %1
</source>
        <translation>Прошивка: %1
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
        <translation>SHA-256: нет, файла больше нет
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file cannot be read
</source>
        <translation>SHA-256: нет, файл не удаётся прочитать
</translation>
    </message>
    <message>
        <source>Result: none yet, %1 is still running
</source>
        <translation>Результат: пока нет, %1 ещё работает
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>Результат: %1
</translation>
    </message>
</context>
<context>
    <name>ConsoleText</name>
    <message>
        <source>%1 is running.</source>
        <translation>%1 выполняется.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 аварийно завершился.</translation>
    </message>
    <message>
        <source>%1 finished successfully.</source>
        <translation>%1 успешно завершился.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2.</source>
        <translation>%1 завершился с ошибкой, код выхода %2.</translation>
    </message>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[Не показан %n байт вывода: данные поступали быстрее, чем окно успевало их принять]</numerusform>
            <numerusform>[Не показано %n байта вывода: данные поступали быстрее, чем окно успевало их принять]</numerusform>
            <numerusform>[Не показано %n байт вывода: данные поступали быстрее, чем окно успевало их принять]</numerusform>
        </translation>
    </message>
    <message>
        <source>[The start of the output is left out: the window keeps only its latest lines]</source>
        <translation>[Начало вывода опущено: окно хранит только последние строки]</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it?

Stopping a write midway leaves the chip partly written; write it again before you use it.</source>
        <translation>%1 ещё выполняется. Остановить?

Если прервать запись на середине, микроконтроллер останется записанным лишь частично; перед использованием запишите его заново.</translation>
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
        <translation>%1%</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>запуск</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Copy log</source>
        <translation>Копировать лог</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Сохранить лог…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Командная строка</translation>
    </message>
    <message>
        <source>Tool output</source>
        <translation>Вывод программы</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>Ход записи</translation>
    </message>
    <message>
        <source>Run record</source>
        <translation>Запись о запуске</translation>
    </message>
    <message>
        <source>Rate and time left</source>
        <translation>Скорость и оставшееся время</translation>
    </message>
    <message>
        <source>Runs of this console</source>
        <translation>Запуски в этой консоли</translation>
    </message>
    <message>
        <source>Totals of this console</source>
        <translation>Итоги этой консоли</translation>
    </message>
    <message>
        <source>Write the same file again, to the next board (Ctrl+R)</source>
        <translation>Записать тот же файл ещё раз, в следующую плату (Ctrl+R)</translation>
    </message>
    <message>
        <source>Lift the chip&apos;s read protection, which erases the whole chip</source>
        <translation>Снять защиту микроконтроллера от чтения; при этом он будет полностью стёрт</translation>
    </message>
    <message>
        <source>Not recorded: %1</source>
        <translation>Журнал не сохранён: %1</translation>
    </message>
    <message>
        <source>Not in the bench log: %1</source>
        <translation>Нет в журнале стенда: %1</translation>
    </message>
    <message>
        <source>Recorded in %1</source>
        <translation>Журнал сохранён в %1</translation>
    </message>
    <message>
        <source>Firmware %1 (SHA-256 %2).</source>
        <translation>Прошивка %1 (SHA-256 %2).</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Прошивка %1.</translation>
    </message>
    <message>
        <source>The console ended while %1 ran, and the write was cut: the board holds part of the image at most. Write it again from the main window.</source>
        <translation>Консоль закрылась, пока работал %1, и запись прервалась: в плате в лучшем случае часть образа. Запишите его заново из главного окна.</translation>
    </message>
    <message>
        <source>%1 has changed since the last run.

Last run wrote: SHA-256 %2
The file now: SHA-256 %3

Write the new file to the next board?</source>
        <translation>Файл %1 изменился с последнего запуска.

Последний запуск записал: SHA-256 %2
Файл сейчас: SHA-256 %3

Записать новый файл в следующую плату?</translation>
    </message>
    <message>
        <source>Write the new file</source>
        <translation>Записать новый файл</translation>
    </message>
    <message>
        <source>Remove the read protection of the chip on %1?

This erases the whole chip: all of its flash, whatever it holds. The firmware can be written again afterwards.

It runs:
%2</source>
        <translation>Снять защиту от чтения с микроконтроллера на %1?

Это полностью сотрёт микроконтроллер: всю его флеш-память, что бы в ней ни было. Прошивку можно будет записать заново.

Будет выполнено:
%2</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Сохранить лог</translation>
    </message>
    <message>
        <source>Text files (*.log *.txt);;All files (*)</source>
        <translation>Текстовые файлы (*.log *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Не удалось сохранить журнал в %1: %2</translation>
    </message>
    <message>
        <source>Write each board as it is plugged in</source>
        <translation>Прошивать каждую плату при подключении</translation>
    </message>
    <message>
        <source>Write the same file to each board plugged in on this port, with no reminder</source>
        <translation>Записывать тот же файл в каждую плату, подключённую к этому порту, без напоминания</translation>
    </message>
    <message>
        <source>Automatic write</source>
        <translation>Автоматическая запись</translation>
    </message>
    <message>
        <source>Copy the command, the firmware, the output and the result to the clipboard</source>
        <translation>Скопировать команду, прошивку, вывод и результат в буфер обмена</translation>
    </message>
    <message>
        <source>Save the command, the firmware, the output and the result as a text file</source>
        <translation>Сохранить команду, прошивку, вывод и результат в текстовый файл</translation>
    </message>
    <message>
        <source>The board was unplugged while %1 ran: it holds part of the image at most.</source>
        <translation>Плату отключили во время работы %1: в ней в лучшем случае часть образа.</translation>
    </message>
    <message>
        <source>A board is plugged in, and not written while this console asks a question.</source>
        <translation>Плата подключена, но не прошивается, пока эта консоль задаёт вопрос.</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Не записано: %1</translation>
    </message>
    <message>
        <source>Not written: %1 has changed since the last run. Write again writes the new file.</source>
        <translation>Не записано: %1 изменился с прошлого запуска. «Повторить» запишет новый файл.</translation>
    </message>
    <message>
        <source>Result and hint</source>
        <translation>Результат и подсказка</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Показать вывод</translation>
    </message>
    <message>
        <source>Hide output</source>
        <translation>Скрыть вывод</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>This console&apos;s relay has ended, so %1 is not possible here any more. Write the next board from the main window.</source>
        <translation>Фоновый процесс этой консоли завершился, и кнопка «%1» здесь больше не работает. Запишите следующую плату из главного окна.</translation>
    </message>
    <message>
        <source>Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old and the new file. Press %3 to write it again.</source>
        <translation>Ошибка: %1 изменился, пока %2 записывал его, поэтому плата содержит неизвестную смесь старого и нового файла. Нажмите %3, чтобы записать его снова.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Stop %1 (Escape)</source>
        <translation>Остановить %1 (Esc)</translation>
    </message>
    <message>
        <source>This console cannot be brought forward from the line view: %1.</source>
        <translation>Эту консоль нельзя вывести на передний план из обзора линии: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>Не записано: %1.</translation>
    </message>
    <message>
        <source>Serial number %1, written as SHA-256 %2.</source>
        <translation>Серийный номер %1, записано с SHA-256 %2.</translation>
    </message>
</context>
<context>
    <name>DeliveryLine</name>
    <message>
        <source>Result sent to the line</source>
        <translation>Результат отправлен на линию</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>a device, but not a terminal</source>
        <translation>устройство, но не терминал</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>(версия неизвестна)</translation>
    </message>
    <message>
        <source>The port %1 does not exist, and a %2 adapter is plugged in: brltty, the braille display service installed here, takes such adapters as soon as they are plugged in, and their port goes away. Remove brltty with the command below, unplug the adapter and plug it in again, then press %3.</source>
        <translation>Порта %1 нет, а подключён адаптер %2: установленная здесь служба брайлевских дисплеев brltty захватывает такие адаптеры сразу после подключения, и их порт исчезает. Удалите brltty командой ниже, отключите адаптер и подключите снова, затем нажмите «%3».</translation>
    </message>
    <message>
        <source>The port %1 does not exist. Check the adapter&apos;s USB cable, then pick the port again from the list in the main window and press %2 there.</source>
        <translation>Порта %1 нет. Проверьте USB-кабель адаптера, снова выберите порт из списка в главном окне и нажмите там «%2».</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Pick the adapter&apos;s port from the list in the main window, then press %3 there.</source>
        <translation>%1 — не последовательный порт, а %2. Выберите порт адаптера из списка в главном окне и нажмите там «%3».</translation>
    </message>
    <message>
        <source>This user is in the group %2 that may open %1, but this login does not have the group yet: it was joined after logging in. Log out and in again (or restart), then press %3 in the main window.</source>
        <translation>Пользователь состоит в группе %2, которой разрешено открывать %1, но в текущем сеансе этой группы ещё нет: в неё вступили после входа. Выйдите и войдите снова (или перезагрузитесь), затем нажмите «%3» в главном окне.</translation>
    </message>
    <message>
        <source>This user may not open %1; it belongs to the group %2. Join that group with the command below, then log out and in again.</source>
        <translation>Пользователю нельзя открывать %1: порт принадлежит группе %2. Вступите в эту группу командой ниже, затем выйдите и войдите снова.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another Quellart console (pid %2): its write is still running. Wait for it to finish, or stop it in that console, then press %3.</source>
        <translation>Порт %1 занят другой консолью Quellart (pid %2): её запись ещё идёт. Дождитесь окончания или остановите запись в той консоли, затем нажмите «%3».</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program%2. Close it there, then press %3.</source>
        <translation>Порт %1 занят другой программой%2. Закройте его там, затем нажмите «%3».</translation>
    </message>
    <message>
        <source>The port %1 could not be set up as a serial port. Check that it is the adapter&apos;s port, then press %2.</source>
        <translation>Не удалось настроить %1 как последовательный порт. Убедитесь, что это порт адаптера, затем нажмите «%2».</translation>
    </message>
    <message>
        <source>The chip does not answer, and ModemManager runs here: it probes a new ttyACM port as a modem and garbles the bootloader&apos;s start. Stop it with the command below, then press %1.</source>
        <translation>Микроконтроллер не отвечает, а здесь работает ModemManager: он опрашивает каждый новый порт ttyACM как модем и сбивает запуск загрузчика. Остановите его командой ниже, затем нажмите «%1».</translation>
    </message>
    <message>
        <source>The chip does not answer. Check that BOOT0 is high so that the chip starts in its bootloader, that the adapter&apos;s RTS line drives the chip&apos;s reset, that TX and RX are crossed (adapter TX to chip RX), and that %1 is the adapter&apos;s port. Then press %2. Some adapters only manage a slower rate; the command below writes at 19200 baud.</source>
        <translation>Микроконтроллер не отвечает. Проверьте, что на BOOT0 высокий уровень (запуск в загрузчике); что линия RTS адаптера управляет его сбросом; что TX и RX перекрещены (TX адаптера к RX микроконтроллера) и что %1 — порт адаптера. Затем нажмите «%2». Некоторые адаптеры работают только на меньшей скорости; команда ниже пишет на 19200 бод.</translation>
    </message>
    <message>
        <source>No firmware file was chosen. Choose one with %1 in the main window, then press %2 there.</source>
        <translation>Файл прошивки не выбран. Выберите его кнопкой «%1» в главном окне и нажмите там «%2».</translation>
    </message>
    <message>
        <source>No serial port was chosen. Click into the port box in the main window and pick the adapter&apos;s port from the list, then press %1 there.</source>
        <translation>Последовательный порт не выбран. Щёлкните по полю порта в главном окне, выберите порт адаптера из списка и нажмите там «%1».</translation>
    </message>
    <message>
        <source>This user may not read the firmware file %1. Make it readable, or choose a copy with %2 in the main window, then press %3 there.</source>
        <translation>Пользователю нельзя читать файл прошивки %1. Сделайте его доступным для чтения или выберите копию кнопкой «%2» в главном окне, затем нажмите там «%3».</translation>
    </message>
    <message>
        <source>The firmware file %1 does not exist. Choose it again with %2 in the main window, then press %3 there.</source>
        <translation>Файла прошивки %1 нет. Выберите его снова кнопкой «%2» в главном окне и нажмите там «%3».</translation>
    </message>
    <message>
        <source>The chip answers with the device ID %1, which stm32flash %2, the version installed here, does not know: the chip is newer than this stm32flash. Install a later stm32flash that lists this ID, then press %3.</source>
        <translation>Микроконтроллер отвечает идентификатором %1, который не знает установленная здесь версия stm32flash %2: микроконтроллер новее этой версии stm32flash. Установите более новую версию stm32flash, знающую этот идентификатор, затем нажмите «%3».</translation>
    </message>
    <message>
        <source>The chip refused to erase its flash, as a read-protected chip does. Press %1 to lift the protection with the command below; this erases the whole chip. Then press %2.</source>
        <translation>Микроконтроллер отказался стирать флеш-память, как это делает микроконтроллер с защитой от чтения. Нажмите «%1», чтобы снять защиту командой ниже; это полностью сотрёт микроконтроллер. Затем нажмите «%2».</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>другая программа</translation>
    </message>
    <message>
        <source>The chip stopped answering as it should in the middle of the write, at %1: a loose cable or wire, or %2 using the port at the same time. Check the wires and close %2, then press %3. The chip holds part of the firmware until then.</source>
        <translation>Посреди записи, на адресе %1, микроконтроллер перестал отвечать как положено: плохо держится кабель или провод, или порт одновременно использует %2. Проверьте провода и закройте %2, затем нажмите «%3». До тех пор в микроконтроллере лишь часть прошивки.</translation>
    </message>
    <message>
        <source>The chip refused the first write, as a write-protected chip does. Lift the write protection with the command below, then press %1.</source>
        <translation>Микроконтроллер отказался от первой записи, как это делает микроконтроллер с защитой от записи. Снимите защиту от записи командой ниже, затем нажмите «%1».</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it finished, so the chip may hold only part of the firmware. Press %1 to write it again.</source>
        <translation>stm32flash остановили до завершения, поэтому в микроконтроллере может быть лишь часть прошивки. Нажмите «%1», чтобы записать её снова.</translation>
    </message>
    <message>
        <source>The read protection is lifted and the chip is erased. Press %1 to write the firmware.</source>
        <translation>Защита от чтения снята, микроконтроллер стёрт. Нажмите «%1», чтобы записать прошивку.</translation>
    </message>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>Ошибка: размер образа — %1 байт, а флеш-память микроконтроллера вмещает %2 байт. Последний %n байт не записан.</numerusform>
            <numerusform>Ошибка: размер образа — %1 байт, а флеш-память микроконтроллера вмещает %2 байт. Последние %n байта не записаны.</numerusform>
            <numerusform>Ошибка: размер образа — %1 байт, а флеш-память микроконтроллера вмещает %2 байт. Последние %n байт не записаны.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check that the firmware was built for this chip.</source>
        <translation>Проверьте, что прошивка собрана для этого микроконтроллера.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it printed nothing.</source>
        <translation>Ошибка: stm32flash завершился с кодом 0, но ничего не вывел.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: &quot;%1&quot;</source>
        <translation>Ошибка: stm32flash завершился с кодом 0, но не сообщил о завершённой записи. Последнее сообщение: «%1»</translation>
    </message>
    <message>
        <source>The chip may be erased, or hold only part of the firmware. Check the firmware file, then press %1 again.</source>
        <translation>Микроконтроллер, возможно, стёрт или содержит лишь часть прошивки. Проверьте файл прошивки, затем снова нажмите «%1».</translation>
    </message>
    <message>
        <source>This user may not open %1, and no group may: it belongs to %2, and its group %3 has no rights on it. A udev rule gives the group %4 the port: the command below writes the line %5 into %6 and applies it. If this user is not in the group %4 yet, join it (sudo usermod -aG %4 $USER) and log out and in again. Then press %7.</source>
        <translation>Этот пользователь не может открыть %1, и ни одна группа не может: порт принадлежит %2, а его группа %3 не имеет на него прав. Правило udev отдаёт порт группе %4: команда ниже записывает строку %5 в %6 и применяет её. Если этот пользователь ещё не в группе %4, вступите в неё (sudo usermod -aG %4 $USER), затем выйдите из системы и войдите снова. После этого нажмите %7.</translation>
    </message>
    <message>
        <source>Stopped: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes.</source>
        <translation>Остановлено: размер образа — %1 байт, а флеш-память микроконтроллера вмещает %2 байт.</translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash остановлен после стирания, во время записи: микроконтроллер содержит первый %n байт образа.</numerusform>
            <numerusform>stm32flash остановлен после стирания, во время записи: микроконтроллер содержит первые %n байта образа.</numerusform>
            <numerusform>stm32flash остановлен после стирания, во время записи: микроконтроллер содержит первые %n байт образа.</numerusform>
        </translation>
    </message>
    <message>
        <source>stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be erased.</source>
        <translation>stm32flash остановлен, когда уже начал стирать микроконтроллер, до записи первого байта: микроконтроллер, возможно, стёрт.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it erased or wrote anything: the chip is as it was.</source>
        <translation>stm32flash остановлен до того, как что-либо стёр или записал: микроконтроллер не изменён.</translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message>
        <source>Chip %1, device ID %2.</source>
        <translation>Микроконтроллер %1, идентификатор %2.</translation>
    </message>
    <message>
        <source>Chip with device ID %1.</source>
        <translation>Микроконтроллер с идентификатором %1.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written and verified</source>
        <translation>%1 из %2 байт записано и проверено</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written</source>
        <translation>%1 из %2 байт записано</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>%n байт записан и проверен</numerusform>
            <numerusform>%n байта записано и проверено</numerusform>
            <numerusform>%n байт записано и проверено</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>%n байт записан</numerusform>
            <numerusform>%n байта записано</numerusform>
            <numerusform>%n байт записано</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2, %3.</source>
        <translation>%1 за %2, %3.</translation>
    </message>
    <message>
        <source>%1 in %2.</source>
        <translation>%1 за %2.</translation>
    </message>
    <message>
        <source>Stopped at address %1 (%2%) after %3: %4.</source>
        <translation>Остановлено на адресе %1 (%2%) через %3: %4.</translation>
    </message>
    <message>
        <source>Stopped after %1, before any write was reported.</source>
        <translation>Остановлено через %1, до первого сообщения о записи.</translation>
    </message>
    <message>
        <source>Ended after %1.</source>
        <translation>Завершено через %1.</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>Failures of the chosen cause</source>
        <translation>Сбои выбранной причины</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Сбой</translation>
    </message>
    <message>
        <source>Failures of the cause %1</source>
        <translation>Сбои по причине %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>This shift</source>
        <translation>Эта смена</translation>
    </message>
    <message>
        <source>Chosen range</source>
        <translation>Выбранный интервал</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>All firmware</source>
        <translation>Вся прошивка</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>All stations</source>
        <translation>Все станции</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Период:</translation>
    </message>
    <message>
        <source>F&amp;irmware:</source>
        <translation>П&amp;рошивка:</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>&amp;Станция:</translation>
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
        <translation>%1 не существует.</translation>
    </message>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>Перетащен %n объект. Перетаскивайте по одному файлу прошивки (.bin).</numerusform>
            <numerusform>Перетащено %n объекта. Перетаскивайте по одному файлу прошивки (.bin).</numerusform>
            <numerusform>Перетащено %n объектов. Перетаскивайте по одному файлу прошивки (.bin).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.</source>
        <translation>%1 — не файл на этом компьютере. Перетащите файл прошивки (.bin) из папки.</translation>
    </message>
    <message>
        <source>The name of %1 is not UTF-8 text, so it cannot be handed to stm32flash. Rename the file and drop it again.</source>
        <translation>Имя %1 не является текстом в UTF-8, поэтому его нельзя передать stm32flash. Переименуйте файл и перетащите его снова.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop one firmware file (.bin) from it.</source>
        <translation>%1 — папка. Перетащите из неё один файл прошивки (.bin).</translation>
    </message>
    <message>
        <source>%1 is not a .bin file. Only firmware images ending in .bin are written.</source>
        <translation>%1 — не файл .bin. Записываются только образы прошивки с расширением .bin.</translation>
    </message>
</context>
<context>
    <name>HourChart</name>
    <message>
        <source>Boards per hour</source>
        <translation>Платы в час</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Сбои</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Платы</translation>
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
        <translation>&amp;Запускать консоли свёрнутыми</translation>
    </message>
    <message>
        <source>Start consoles minimised</source>
        <translation>Запускать консоли свёрнутыми</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Диаграммы</translation>
    </message>
    <message>
        <source>Boards per &amp;hour</source>
        <translation>Платы в &amp;час</translation>
    </message>
    <message>
        <source>&amp;Causes of failure</source>
        <translation>Причины с&amp;боев</translation>
    </message>
    <message>
        <source>Save chart as P&amp;NG…</source>
        <translation>Сохранить диаграмму как P&amp;NG…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>Сохранить диаграмму как S&amp;VG…</translation>
    </message>
    <message>
        <source>Save &amp;runs as CSV…</source>
        <translation>Сохранить прог&amp;оны как CSV…</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Не сохранено</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>Не удалось записать %1.</translation>
    </message>
    <message>
        <source>Save the chart as PNG</source>
        <translation>Сохранить диаграмму как PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Изображения PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the chart as SVG</source>
        <translation>Сохранить диаграмму как SVG</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>Изображения SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save the runs as CSV</source>
        <translation>Сохранить прогоны как CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>LocalPorts</name>
    <message>
        <source>This station&apos;s ports cannot be followed: %1</source>
        <translation>Нельзя следить за портами этой станции: %1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Once the programming is ready, please powercycle the unit</source>
        <translation>Когда всё будет готово к программированию, выключите и снова включите питание платы</translation>
    </message>
    <message>
        <source>No info is shown!</source>
        <translation>Ход записи не отображается!</translation>
    </message>
    <message>
        <source>Open file was cancelled</source>
        <translation>Открытие файла отменено</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH.</source>
        <translation>Не удалось запустить %1: программа не найдена в PATH.</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH, nor in:</source>
        <translation>Не удалось запустить %1: программа не найдена ни в PATH, ни в:</translation>
    </message>
    <message>
        <source>Install it with:</source>
        <translation>Установите её командой:</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and report success. Choose the right file with %2.</source>
        <translation>Файл прошивки %1 пуст. Ничего не записано: stm32flash стёр бы микроконтроллер и сообщил об успехе. Выберите нужный файл кнопкой «%2».</translation>
    </message>
    <message>
        <source>The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would take it for an empty image and erase the chip, or wait for ever. Choose a firmware file with %3.</source>
        <translation>Путь к прошивке %1 ведёт не к файлу, там находится %2. Ничего не записано: stm32flash принял бы его за пустой образ и стёр микроконтроллер или ждал бы бесконечно. Выберите файл прошивки кнопкой «%3».</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Не удалось запустить %1: %2</translation>
    </message>
    <message>
        <source>The firmware file %1 is larger than the flash of any chip, even written out as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file with %3.</source>
        <translation>Файл прошивки %1 больше флеш-памяти любого чипа, даже записанный как Intel HEX (не более %2 МиБ). Ничего не записано. Выберите нужный файл с помощью %3.</translation>
    </message>
    <message>
        <source>Nothing was written: this station writes only its released firmware, %1, and %2 is another file, or its bytes have changed since the release.</source>
        <translation>Ничего не записано: эта станция записывает только свою выпущенную прошивку, %1, а %2 — другой файл, или его байты изменились после выпуска.</translation>
    </message>
</context>
<context>
    <name>OpenConsoles</name>
    <message>
        <source>is not a folder</source>
        <translation>не является папкой</translation>
    </message>
    <message>
        <source>belongs to user %1</source>
        <translation>принадлежит пользователю %1</translation>
    </message>
    <message>
        <source>can be written by other users</source>
        <translation>доступна для записи другим пользователям</translation>
    </message>
    <message>
        <source>is a link</source>
        <translation>является ссылкой</translation>
    </message>
    <message>
        <source>Consoles are not placed apart: %1 %2.</source>
        <translation>Консоли не разносятся по экрану: %1 %2.</translation>
    </message>
</context>
<context>
    <name>ParetoChart</name>
    <message>
        <source>Failures</source>
        <translation>Сбои</translation>
    </message>
    <message>
        <source>Causes of failure</source>
        <translation>Причины сбоев</translation>
    </message>
    <message>
        <source>Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts</source>
        <translation>Щёлкните по столбцу или перейдите к нему клавишами Влево и Вправо и нажмите Enter, чтобы увидеть сбои, которые он считает</translation>
    </message>
    <message>
        <source>Cumulative %</source>
        <translation>Накопленный %</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Причина</translation>
    </message>
</context>
<context>
    <name>PathKind</name>
    <message>
        <source>a regular file</source>
        <translation>обычный файл</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
</context>
<context>
    <name>PortFacts</name>
    <message>
        <source>a program</source>
        <translation>программа</translation>
    </message>
</context>
<context>
    <name>PortsTable</name>
    <message>
        <source>Ports of the line</source>
        <translation>Порты линии</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>Show console</source>
        <translation>Показать консоль</translation>
    </message>
    <message>
        <source>Show the console of %1 on %2</source>
        <translation>Показать консоль %1 на %2</translation>
    </message>
    <message>
        <source>station offline</source>
        <translation>станция не в сети</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>свободен</translation>
    </message>
    <message>
        <source>writing %1 %</source>
        <translation>запись %1 %</translation>
    </message>
</context>
<context>
    <name>RaiseListener</name>
    <message>
        <source>%1 is not a socket of this user&apos;s alone</source>
        <translation>%1 — не сокет, принадлежащий только этому пользователю</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>This run has no record</source>
        <translation>У этого прогона нет записи</translation>
    </message>
    <message>
        <source>Cannot open the record %1: %2</source>
        <translation>Не удаётся открыть запись %1: %2</translation>
    </message>
    <message>
        <source>The record %1 is not a file</source>
        <translation>Запись %1 не является файлом</translation>
    </message>
    <message>
        <source>Only the first 4 MiB of the record %1 are shown</source>
        <translation>Показаны только первые 4 МиБ записи %1</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>Activate a failure to read its record here.</source>
        <translation>Активируйте сбой, чтобы прочитать здесь его запись.</translation>
    </message>
    <message>
        <source>Record of the chosen failure</source>
        <translation>Запись выбранного сбоя</translation>
    </message>
    <message>
        <source>The record of this run is on the PC of station %1: %2</source>
        <translation>Запись этого прогона находится на ПК станции %1: %2</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>written</source>
        <translation>записана</translation>
    </message>
    <message>
        <source>written, not verified</source>
        <translation>записана, не проверена</translation>
    </message>
    <message>
        <source>read protection removed</source>
        <translation>защита от чтения снята</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>сбой</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлена</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>прервана</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>✓ read protection removed</source>
        <translation>✓ защита от чтения снята</translation>
    </message>
    <message>
        <source>✗ read protection not removed</source>
        <translation>✗ защита от чтения не снята</translation>
    </message>
    <message>
        <source>✓ written</source>
        <translation>✓ записано</translation>
    </message>
    <message>
        <source>✗ failed</source>
        <translation>✗ ошибка</translation>
    </message>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>%n плата записана</numerusform>
            <numerusform>%n платы записаны</numerusform>
            <numerusform>%n плат записано</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n ещё нет (запуск %1)</numerusform>
            <numerusform>%n ещё нет (запуски %1)</numerusform>
            <numerusform>%n ещё нет (запуски %1)</numerusform>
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
            <numerusform>%n запуск, ошибок: %1</numerusform>
            <numerusform>%n запуска, ошибок: %1</numerusform>
            <numerusform>%n запусков, ошибок: %1</numerusform>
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
        <translation>ОК</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Отсканируйте штрихкод платы</translation>
    </message>
    <message>
        <source>Serial number of the board to write</source>
        <translation>Серийный номер записываемой платы</translation>
    </message>
    <message>
        <source>Write the board with this serial number</source>
        <translation>Записать плату с этим серийным номером</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cancel the write</source>
        <translation>Отменить запись</translation>
    </message>
</context>
<context>
    <name>ScanField</name>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Serial number of the next board</source>
        <translation>Серийный номер следующей платы</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Отсканируйте штрихкод платы</translation>
    </message>
    <message>
        <source>Serial number note</source>
        <translation>Примечание о серийном номере</translation>
    </message>
    <message>
        <source>Refused: %1 is not a serial number of this station: %2.</source>
        <translation>Отклонено: %1 не является серийным номером этой станции: %2.</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>Отклонено: %1.</translation>
    </message>
    <message>
        <source>Scanned: %1.</source>
        <translation>Отсканировано: %1.</translation>
    </message>
    <message>
        <source>Typed: %1. Press %2 to write this board.</source>
        <translation>Введено вручную: %1. Нажмите «%2», чтобы записать эту плату.</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode first: this station writes each board with the number it gives.</source>
        <translation>Сначала отсканируйте штрихкод платы: эта станция записывает каждую плату с номером из него.</translation>
    </message>
    <message>
        <source>Writing the board with serial number %1.</source>
        <translation>Плата записывается с серийным номером %1.</translation>
    </message>
</context>
<context>
    <name>SerialPortDetails</name>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Производитель</translation>
    </message>
    <message>
        <source>USB VID:PID</source>
        <translation>USB VID:PID</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>%1 — %2 at USB %3</source>
        <translation>%1 — %2 на USB %3</translation>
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
        <translation>Файл станции не используется, и результаты не отправляются на линию: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Show me the progress in a window</source>
        <translation>Показывать ход записи в окне</translation>
    </message>
    <message>
        <source>Quellart</source>
        <comment>the product&apos;s name, as the title of a narrow window</comment>
        <translation>Quellart</translation>
    </message>
    <message>
        <source>Quellart by Maraveth</source>
        <translation>Quellart от Maraveth</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Последовательный порт</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Файл прошивки</translation>
    </message>
    <message>
        <source>%1 — new</source>
        <translation>%1 — новый</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 B/s</source>
        <translation>%1 Б/с</translation>
    </message>
    <message>
        <source>%1 KiB/s</source>
        <translation>%1 КиБ/с</translation>
    </message>
    <message>
        <source>%1 %/s</source>
        <translation>%1 %/с</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, осталось %2</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 мин %2 с</translation>
    </message>
</context>
<context>
    <name>ToolParams</name>
    <message>
        <source>Select Comport</source>
        <translation>Выберите порт</translation>
    </message>
</context>
<context>
    <name>TotalsBar</name>
    <message>
        <source>Written: %1</source>
        <translation>Записано: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Сбоев: %1</translation>
    </message>
    <message>
        <source>Yield: %1 %</source>
        <translation>Выход годных: %1 %</translation>
    </message>
    <message>
        <source>Yield: none yet</source>
        <translation>Выход годных: пока нет</translation>
    </message>
    <message>
        <source>Read protection removed: %1</source>
        <translation>Защита от чтения снята: %1</translation>
    </message>
</context>
<context>
    <name>VerdictPanel</name>
    <message>
        <source>Written and verified</source>
        <translation>Записано и проверено</translation>
    </message>
    <message>
        <source>Written, not verified</source>
        <translation>Записано, не проверено</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Read protection removed</source>
        <translation>Защита от чтения снята</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Идёт запись</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Result icon</source>
        <translation>Значок результата</translation>
    </message>
    <message>
        <source>Result details</source>
        <translation>Подробности результата</translation>
    </message>
    <message>
        <source>Command to run</source>
        <translation>Команда для выполнения</translation>
    </message>
    <message>
        <source>Copy command</source>
        <translation>Копировать команду</translation>
    </message>
    <message>
        <source>Copy the command to the clipboard</source>
        <translation>Скопировать команду в буфер обмена</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>broker unreachable</source>
        <translation>брокер недоступен</translation>
    </message>
    <message>
        <source>the broker refused the station&apos;s credentials</source>
        <translation>брокер отклонил учётные данные станции</translation>
    </message>
    <message>
        <source>the broker&apos;s certificate is not signed by the station&apos;s CA</source>
        <translation>сертификат брокера не подписан ЦС станции</translation>
    </message>
    <message>
        <source>the station&apos;s credentials file cannot be used</source>
        <translation>файл учётных данных станции нельзя использовать</translation>
    </message>
    <message>
        <source>sending to the broker</source>
        <translation>отправка брокеру</translation>
    </message>
    <message>
        <source>connecting to the broker</source>
        <translation>подключение к брокеру</translation>
    </message>
    <message>
        <source>Sent to the line.</source>
        <translation>Отправлено на линию.</translation>
    </message>
    <message>
        <source>Not sent to the line: %1</source>
        <translation>Не отправлено на линию: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1</source>
        <translation>Ожидает отправки на линию: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1 since %2</source>
        <translation>Ожидает отправки на линию: %1 с %2</translation>
    </message>
    <message>
        <source>The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no longer kept for the line.</source>
        <translation>Результаты, ожидающие отправки на линию, занимают %1 МБ из допустимых %2 МБ; сверх этого результаты для линии больше не сохраняются.</translation>
    </message>
</context>
<context>
    <name>console::RunHistoryModel</name>
    <message>
        <source>Run</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Ended at</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>Длительность</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The line view: boards written and failed, and why.</source>
        <translation>Обзор линии: записанные платы и сбои, и их причины.</translation>
    </message>
    <message>
        <source>Read the bench log FILE instead of this station&apos;s own.</source>
        <translation>Читать журнал стенда FILE вместо журнала этой станции.</translation>
    </message>
    <message>
        <source>No console is open for %1 on this PC.</source>
        <translation>На этом ПК нет открытой консоли для %1.</translation>
    </message>
</context>
</TS>
