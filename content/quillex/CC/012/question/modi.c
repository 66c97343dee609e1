/*
 * Links five stack nodes into a list and passes its head to fun twice, changing one value in
 * between.
 */
#include <stdio.h>

typedef struct node
{
    int data;
    struct node *next;
} NODE;

int fun(NODE *h)
{
    int max;
    NODE *p;
/**********found**********/
    max = 0;
    /* h is dereferenced here, so the list needs at least one node. */
    p = h->next;
    while (p != NULL)
    {
/**********found**********/
        if (p->data < max)
            max = p->data;
        p = p->next;
    }
    return max;
}

int main(void)
{
    NODE n[5];
    int a[5] = {-15, -8, -23, -4, -11};
    int i;
    for (i = 0; i < 5; i++)
    {
        n[i].data = a[i];
        /* The last node gets NULL, which ends the walk. */
        n[i].next = (i < 4) ? &n[i + 1] : NULL;
    }
    printf("max=%d\n", fun(&n[0]));
    a[2] = 50;
    /* Nodes hold copies, so changing a[2] alone would not reach the list. */
    n[2].data = a[2];
    printf("max=%d\n", fun(&n[0]));
    return 0;
}
