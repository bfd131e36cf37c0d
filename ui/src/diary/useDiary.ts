import { useCallback, useMemo, useRef, useState } from 'react';
import type { TableRow } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';
import { announce } from '../shell/Announcer';
import { CORE_CALL, marked } from '../table/editMarks';
import type { DiaryHoverState } from './DiaryHover';
import { HOVER_LINES, hoverCorner } from './hoverCorner';

/** The diary dialog's row and the text it opened with. */
export interface DiaryOpen {
  position: number;
  initialText: string;
}

/** The diary's view state: the open dialog and the hover preview, with their actions. */
export function useDiary(calls: CoreCalls) {
  const [open, setOpen] = useState<DiaryOpen | null>(null);
  const [hover, setHover] = useState<DiaryHoverState | null>(null);
  const hoverCard = useRef<HTMLDivElement>(null);
  const hoverAnchor = useRef<Element | null>(null);

  const openDiary = useCallback((row: TableRow) => {
    setHover(null);
    setOpen({ position: row.position, initialText: row.diaryText });
  }, []);

  const saveAndClose = useCallback(
    (text: string) => {
      const position = open?.position;
      setOpen(null);
      if (position === undefined) return;
      calls.call((core) => marked(CORE_CALL, () => core.saveDiary(position, text)));
      announce('Diary saved');
    },
    [calls, open],
  );

  const showHover = useCallback(
    (row: TableRow, x: number, y: number, anchor: Element) => {
      const core = calls.core;
      if (!core) return;
      const lines = core.diaryPreviewLines(row.position, HOVER_LINES);
      if (lines.length === 0) return;
      hoverAnchor.current = anchor;
      const corner = hoverCorner({ x, y }, { width: window.innerWidth, height: window.innerHeight }, lines.length);
      setHover({ ...corner, label: core.diaryRangeLabel(row.position), lines });
    },
    [calls],
  );

  // Moving between the button and the preview keeps it; leaving both removes it.
  const leaveHover = useCallback((to: EventTarget | null) => {
    if (to instanceof Node && (hoverCard.current?.contains(to) || hoverAnchor.current?.contains(to))) return;
    hoverAnchor.current = null;
    setHover(null);
  }, []);

  return useMemo(
    () => ({ open, hover, hoverCard, openDiary, saveAndClose, showHover, leaveHover }),
    [open, hover, openDiary, saveAndClose, showHover, leaveHover],
  );
}
