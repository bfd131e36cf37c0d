import { useEffect, useRef } from 'react';
import { historyKey } from './historyKeys';
import './UndoRedoButtons.css';

export interface HistoryControls {
  canUndo: boolean;
  canRedo: boolean;
  onUndo: () => void;
  onRedo: () => void;
}

/** Undo and redo, by button or by Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y while the buttons are shown. */
export function UndoRedoButtons(history: HistoryControls) {
  const { canUndo, canRedo, onUndo, onRedo } = history;
  const latest = useRef(history);
  latest.current = history;

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const key = historyKey(event);
      if (key === null) return;
      event.preventDefault();
      const { canUndo, canRedo, onUndo, onRedo } = latest.current;
      if (key === 'undo' && canUndo) onUndo();
      if (key === 'redo' && canRedo) onRedo();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, []);

  return (
    <div className="vuo-undo-redo">
      <button
        type="button"
        className="vuo-undo-redo__button"
        aria-label="Undo"
        aria-keyshortcuts="Control+Z"
        title="Undo (Ctrl+Z)"
        disabled={!canUndo}
        onClick={onUndo}
      >
        ↶
      </button>
      <button
        type="button"
        className="vuo-undo-redo__button"
        aria-label="Redo"
        aria-keyshortcuts="Control+Shift+Z Control+Y"
        title="Redo (Ctrl+Shift+Z or Ctrl+Y)"
        disabled={!canRedo}
        onClick={onRedo}
      >
        ↷
      </button>
    </div>
  );
}
